#pragma once
// One running tween and the handle through which it is set up and stopped.
//
// A tween waits its delay, then reads its start value, then moves its value from the start to the
// end over its duration along its ease (out-quad unless set), in game time or, when unscaled, in
// real time. With loops (a count of plays, or -1 for endless) each new play restarts from the
// start value. At the end it writes the end value exactly, calls onUpdate, then onComplete. A
// tween whose target is destroyed ends quietly: no more writes, no callbacks.
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine::tween {

class Tween {
 public:
  using Start = std::function<void()>;
  using Apply = std::function<void(float progress)>;  // eased progress, 1 at the end

  // `owner` (none for a free-standing tween) ends the tween when it dies.
  Tween(const void* targetKey, const Object* owner, float seconds, Start start, Apply apply);

  // Advances by `seconds` of its own clock; false once the tween is over.
  bool Advance(float seconds);
  // Jumps to the end: end value, onUpdate, onComplete.
  void Complete();
  void Kill() { over_ = true; }
  bool IsOver() const { return over_; }
  bool TargetAlive() const;

  const void* targetKey;
  Ref<const Object> owner;
  bool hasOwner = false;
  float duration;      // seconds
  float delay = 0;     // seconds before the start
  Ease ease = kDefaultEase;
  bool easeApplies = true;  // false: the value follows the time linearly (shakes)
  int loops = 1;       // plays; -1 endless
  bool unscaled = false;
  std::function<void()> onComplete;
  std::function<void()> onUpdate;

 private:
  void ApplyAt(float linear);

  Start start_;
  Apply apply_;
  float elapsed_ = 0;
  int played_ = 0;  // finished plays
  bool started_ = false;
  bool over_ = false;
};

// A checked handle: every call on a tween that is over does nothing.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

  TweenHandle& SetEase(Ease ease);
  TweenHandle& SetLoops(int loops);  // plays in all; -1 endless
  TweenHandle& SetUnscaled(bool unscaled = true);
  TweenHandle& SetDelay(float seconds);
  TweenHandle& OnComplete(std::function<void()> callback);
  TweenHandle& OnUpdate(std::function<void()> callback);
  // Names the object the tween belongs to: StopTweens(object) stops it, its death ends it.
  TweenHandle& SetTarget(const Object& target);

  bool IsActive() const;
  // Stops where it stands (no callbacks) or, with complete, jumps to the end first.
  void Kill(bool complete = false);

 private:
  std::weak_ptr<Tween> tween_;
};

}  // namespace engine::tween
