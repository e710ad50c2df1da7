#pragma once
// Per-frame input: mouse buttons and pointer, touches with phases, keys and typed text.
//
// Events are queued as they arrive (the window's event pump, the automation layer) and latched
// into the frame's state in the input phase. Each transition gets a frame of its own: a button
// pressed and released before a frame shows as pressed in that frame and released in the next,
// so a quick click is never lost. The first touch also drives the primary mouse button and the
// pointer, as on a phone. Positions are pixels with the origin at the bottom left.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace engine::input {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  std::int64_t fingerId = 0;
  Vec2 position{0, 0};       // pixels
  Vec2 deltaPosition{0, 0};  // pixels moved since the last frame
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  static constexpr int kMouseButtons = 3;  // 0 primary, 1 secondary, 2 middle

  explicit Input(Context& context);
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // The context's input service, made and provided on first use.
  static Input& Of(Context& context);

  void QueuePointerMove(Vec2 pixels);
  void QueueMouseButton(int button, bool down, Vec2 pixels);
  // Began, Moved, Ended or Canceled; a touch that is not down only takes Began.
  void QueueTouch(std::int64_t fingerId, TouchPhase phase, Vec2 pixels);
  void QueueKey(Key key, bool down);
  // UTF-8 text typed; "\b" erases one character and "\n" is the return key, in typing order.
  void QueueText(const std::string& utf8);

  bool GetMouseButtonDown(int button) const;  // went down this frame
  bool GetMouseButtonUp(int button) const;    // went up this frame
  bool GetMouseButton(int button) const;      // held after this frame's events
  Vec2 MousePosition() const { return mousePosition_; }
  const std::vector<Touch>& Touches() const { return touches_; }
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  bool GetKeyDown(Key key) const;
  bool GetKeyUp(Key key) const;
  bool GetKey(Key key) const;
  // Text typed this frame (see QueueText).
  const std::string& InputString() const { return text_; }

 private:
  struct Queued {
    enum class Kind { Move, Button, Touch, Key, Text } kind = Kind::Move;
    Vec2 position{0, 0};
    int code = 0;  // button, key
    bool down = false;
    std::int64_t finger = 0;
    TouchPhase phase = TouchPhase::Began;
    std::string text;
  };
  struct FrameMarks;

  void Latch();
  void BeginFrame();
  bool Apply(const Queued& event, FrameMarks& marks);
  bool ApplyButton(int button, bool down, Vec2 position, FrameMarks& marks);
  bool ApplyTouch(const Queued& event, FrameMarks& marks);
  Touch* FindTouch(std::int64_t finger);

  Context& context_;
  HookId hook_ = 0;
  std::vector<Queued> queue_;
  std::array<bool, kMouseButtons> held_{};
  std::array<bool, kMouseButtons> down_{};
  std::array<bool, kMouseButtons> up_{};
  Vec2 mousePosition_{0, 0};
  std::vector<Touch> touches_;
  std::optional<std::int64_t> primaryFinger_;
  std::array<bool, static_cast<int>(Key::Count)> keyHeld_{};
  std::array<bool, static_cast<int>(Key::Count)> keyDown_{};
  std::array<bool, static_cast<int>(Key::Count)> keyUp_{};
  std::string text_;
};

}  // namespace engine::input
