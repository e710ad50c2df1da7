/*
 * Holds events in arrival order and, once per frame in the Input phase, turns the front of that
 * queue into the state the getters report. Latch clears last frame's transitions, then feeds
 * events to Apply until one must wait; that event and all behind it stay queued, so order is kept
 * across devices. FrameMarks, made fresh for each Latch, records which button, finger or key has
 * already changed. Touches feed the same button state as the mouse through ApplyButton.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <set>

namespace engine::input {

// What has already changed in the frame being latched: a second change of the same thing waits
// for the next frame.
struct Input::FrameMarks {
  std::array<bool, kMouseButtons> button{};
  std::set<std::int64_t> finger;
  std::array<bool, static_cast<int>(Key::Count)> key{};
};

namespace {
bool ValidButton(int button) { return button >= 0 && button < Input::kMouseButtons; }
int KeyIndex(Key key) { return static_cast<int>(key); }
bool ValidKey(Key key) { return key > Key::Unknown && key < Key::Count; }
}  // namespace

// The hook captures `this`, so the destructor has to remove it before the object goes away.
Input::Input(Context& context) : context_(context) {
  hook_ = context_.AddHook(FramePhase::Input, [this] { Latch(); });
}

Input::~Input() { context_.RemoveHook(hook_); }

Input& Input::Of(Context& context) {
  if (Input* input = context.Find<Input>()) return *input;
  return context.Provide(std::make_unique<Input>(context));
}

void Input::QueuePointerMove(Vec2 pixels) {
  Queued q;
  q.kind = Queued::Kind::Move;
  q.position = pixels;
  queue_.push_back(std::move(q));
}

void Input::QueueMouseButton(int button, bool down, Vec2 pixels) {
  // Checked here because ApplyButton indexes its arrays with the queued code unchecked.
  if (!ValidButton(button)) return;
  Queued q;
  q.kind = Queued::Kind::Button;
  q.position = pixels;
  q.code = button;
  q.down = down;
  queue_.push_back(std::move(q));
}

void Input::QueueTouch(std::int64_t fingerId, TouchPhase phase, Vec2 pixels) {
  // Stationary is not an event: BeginFrame gives it to touches that carry over into a new frame.
  if (phase == TouchPhase::Stationary) return;
  Queued q;
  q.kind = Queued::Kind::Touch;
  q.position = pixels;
  q.finger = fingerId;
  q.phase = phase;
  queue_.push_back(std::move(q));
}

void Input::QueueKey(Key key, bool down) {
  // Apply uses the code as an index without a check, so Unknown and out-of-range keys must never
  // reach the queue.
  if (!ValidKey(key)) return;
  Queued q;
  q.kind = Queued::Kind::Key;
  q.code = KeyIndex(key);
  q.down = down;
  queue_.push_back(std::move(q));
}

void Input::QueueText(const std::string& utf8) {
  if (utf8.empty()) return;
  Queued q;
  q.kind = Queued::Kind::Text;
  q.text = utf8;
  queue_.push_back(std::move(q));
}

bool Input::GetMouseButtonDown(int button) const { return ValidButton(button) && down_[button]; }
bool Input::GetMouseButtonUp(int button) const { return ValidButton(button) && up_[button]; }
bool Input::GetMouseButton(int button) const { return ValidButton(button) && held_[button]; }
bool Input::GetKeyDown(Key key) const { return ValidKey(key) && keyDown_[KeyIndex(key)]; }
bool Input::GetKeyUp(Key key) const { return ValidKey(key) && keyUp_[KeyIndex(key)]; }
bool Input::GetKey(Key key) const { return ValidKey(key) && keyHeld_[KeyIndex(key)]; }

void Input::BeginFrame() {
  down_.fill(false);
  up_.fill(false);
  keyDown_.fill(false);
  keyUp_.fill(false);
  text_.clear();
  // An ended or canceled touch stays listed for the frame in which it ended, and is dropped here
  // at the start of the next.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0, 0};
  }
}

void Input::Latch() {
  BeginFrame();
  FrameMarks marks;
  // Press, release, press queued before one frame takes three: the first Latch consumes one event
  // and stops at the release, the second stops at the last press, the third empties the queue.
  std::size_t consumed = 0;
  while (consumed < queue_.size() && Apply(queue_[consumed], marks)) ++consumed;
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(consumed));
}

// False when the event has to wait for the next frame (nothing of it is applied then).
bool Input::Apply(const Queued& e, FrameMarks& marks) {
  switch (e.kind) {
    case Queued::Kind::Move:
      mousePosition_ = e.position;
      return true;
    case Queued::Kind::Button:
      return ApplyButton(e.code, e.down, e.position, marks);
    case Queued::Kind::Touch:
      return ApplyTouch(e, marks);
    case Queued::Kind::Key:
      // An event that changes nothing is consumed without a mark, so it neither shows as a
      // transition nor holds up the queue.
      if (keyHeld_[e.code] == e.down) return true;
      if (marks.key[e.code]) return false;
      marks.key[e.code] = true;
      keyHeld_[e.code] = e.down;
      (e.down ? keyDown_ : keyUp_)[e.code] = true;
      return true;
    case Queued::Kind::Text:
      text_ += e.text;
      return true;
  }
  return true;
}

bool Input::ApplyButton(int button, bool down, Vec2 position, FrameMarks& marks) {
  if (held_[button] == down) {
    mousePosition_ = position;
    return true;
  }
  // Tested before the pointer moves, so a waiting click does not shift the position ahead of its
  // button change.
  if (marks.button[button]) return false;
  marks.button[button] = true;
  mousePosition_ = position;
  held_[button] = down;
  (down ? down_ : up_)[button] = true;
  return true;
}

Touch* Input::FindTouch(std::int64_t finger) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [finger](const Touch& t) { return t.fingerId == finger; });
  return it == touches_.end() ? nullptr : &*it;
}

bool Input::ApplyTouch(const Queued& e, FrameMarks& marks) {
  Touch* touch = FindTouch(e.finger);
  bool ending = e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled;
  // A new finger takes over the mouse only while no other finger has it; a second finger never
  // inherits it when the first lifts.
  bool drivesMouse = (touch && primaryFinger_ == e.finger) || (!touch && e.phase == TouchPhase::Began && !primaryFinger_);
  if (e.phase == TouchPhase::Began) {
    if (touch && touch->phase != TouchPhase::Ended && touch->phase != TouchPhase::Canceled) return true;
    if (touch || marks.finger.count(e.finger)) return false;  // ended this frame: begin again next frame
    // Both refusals come before any change, since an event that waits is applied again from the
    // start. The later ApplyButton call therefore cannot refuse, and its result is ignored.
    if (drivesMouse && marks.button[0]) return false;
    marks.finger.insert(e.finger);
    touches_.push_back({e.finger, e.position, {0, 0}, TouchPhase::Began});
    if (drivesMouse) {
      primaryFinger_ = e.finger;
      ApplyButton(0, true, e.position, marks);
    }
    return true;
  }
  if (!touch || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) return true;
  if (ending) {
    // A finger that began in this frame ends in the next, so a quick tap is seen as Began and then
    // as Ended.
    if (marks.finger.count(e.finger)) return false;
    if (drivesMouse && marks.button[0]) return false;
    marks.finger.insert(e.finger);
    touch->phase = e.phase;
  } else if (touch->phase == TouchPhase::Stationary) {
    touch->phase = TouchPhase::Moved;
  }
  // Adds up over the frame: moves from x 10 to 13 and then 18 give 3 + 5 = 8.
  touch->deltaPosition += e.position - touch->position;
  touch->position = e.position;
  if (!drivesMouse) return true;
  if (ending) {
    primaryFinger_.reset();
    ApplyButton(0, false, e.position, marks);
  } else {
    mousePosition_ = e.position;
  }
  return true;
}

}  // namespace engine::input
