#pragma once
// The windowed main loop. Opening it gives the context its renderer (OpenGL in the window) and
// its sound (SDL2_mixer, its device opened on another thread so the first frame never waits; the
// null backend when no sound device opens). Each step turns the window's events into context
// calls (focus, quit, new size) and hands every event to the input layer's handler, runs one
// frame with the real time that passed (drawing the cameras, then the canvases over them, unless
// the frame is the same as the one on screen), shows it, writes the asked screenshot once its
// time has come, and waits until the next frame is due.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/FramePacer.h"
#include "engine/app/Window.h"
#include "engine/core/Context.h"
#include "engine/render/DrawList2D.h"

union SDL_Event;

namespace engine::app {

struct WindowOptions {
  std::string title = "Quorvella";
  WindowSize size;                 // 0 x 0: 1920 x 1080 fitted to the desktop
  std::string resourcesRoot;       // assets/Resources
  std::string screenshotPath;      // empty: none
  double screenshotAtSeconds = 0;  // real seconds after the start
  std::string mixFile;             // empty: the sound mix is not written
};

class WindowRunner {
 public:
  using EventHandler = std::function<void(const SDL_Event&)>;

  // Null, with `error`, when no window can be opened.
  [[nodiscard]] static std::unique_ptr<WindowRunner> Open(Context& ctx, WindowOptions options, std::string& error);
  // Gives the context null drawing and sound backends before the window closes.
  ~WindowRunner();
  WindowRunner(const WindowRunner&) = delete;
  WindowRunner& operator=(const WindowRunner&) = delete;

  // Every window event goes to this handler first (the input layer queues them).
  void SetEventHandler(EventHandler handler) { eventHandler_ = std::move(handler); }
  void Step();
  // Steps until the context quits, or `frames` frames have run (then it quits the context).
  void Run(std::optional<long long> frames = std::nullopt);

  Window& GetWindow() { return *window_; }

 private:
  WindowRunner(Context& ctx, WindowOptions options, std::unique_ptr<Window> window);
  void PollEvents();
  void Handle(const SDL_Event& event);
  void ApplyFrameRate();
  void TakeScreenshot();

  Context& ctx_;
  WindowOptions options_;
  std::unique_ptr<Window> window_;
  render::DrawList2D interface_;  // the canvases, rebuilt for each frame drawn
  EventHandler eventHandler_;
  FramePacer pacer_;
  int vsyncFor_ = -2;  // the target frame rate the swap interval was set for (-2: not yet)
  bool screenshotTaken_ = false;
  double lastTime_ = 0;
  double startTime_ = 0;
};

}  // namespace engine::app
