/*
 * Steps one tween through delay, start, plays and end, and passes a handle's settings on to it.
 * Advance is called once per step until it returns false. over_ marks the end: Complete, Kill and
 * a dead target set it, and nothing here clears it. Handles hold weak references, so calls after
 * the tween is freed do nothing.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

namespace engine::tween {

Tween::Tween(const void* key, const Object* ownerObject, float seconds, Start start, Apply apply)
    : targetKey(key),
      owner(ownerObject),
      hasOwner(ownerObject != nullptr),
      duration(seconds),
      start_(std::move(start)),
      apply_(std::move(apply)) {}

bool Tween::TargetAlive() const {
  // hasOwner tells a tween whose owner died from one that never had an owner; both have a null
  // owner.
  return !hasOwner || owner;
}

void Tween::ApplyAt(float linear) {
  apply_(easeApplies ? Evaluate(ease, linear) : linear);
  if (onUpdate) onUpdate();
}

bool Tween::Advance(float seconds) {
  if (over_) return false;
  if (!TargetAlive()) {
    over_ = true;
    return false;
  }
  if (delay > 0) {
    delay -= seconds;
    if (delay > 0) return true;
    // Time beyond the delay counts towards the first play: a delay of 0.1 and a step of 0.25 leave
    // 0.15.
    seconds = -delay;
    delay = 0;
  }
  if (!started_) {
    started_ = true;
    start_();
  }
  elapsed_ += seconds;
  bool endless = loops < 0;
  if (duration > 0 && elapsed_ >= duration && (endless || played_ + 1 < loops)) {
    // Each new play restarts from the start value; a long frame may skip whole plays.
    auto whole = static_cast<int>(std::floor(elapsed_ / duration));
    // Keeps the last play for Complete: with 3 loops of 1 s and 5.5 s elapsed, 5 becomes 2.
    if (!endless) whole = std::min(whole, loops - 1 - played_);
    played_ += whole;
    elapsed_ -= static_cast<float>(whole) * duration;
  }
  bool lastPlay = !endless && played_ + 1 >= loops;
  // A zero duration completes here even when endless, so the division below is never by zero.
  if (duration <= 0 || (lastPlay && elapsed_ >= duration)) {
    Complete();
    return false;
  }
  ApplyAt(elapsed_ / duration);
  return true;
}

void Tween::Complete() {
  if (over_ || !TargetAlive()) {
    over_ = true;
    return;
  }
  if (!started_) {
    started_ = true;
    start_();
  }
  // Set before the callbacks, so a nested Complete returns at once.
  over_ = true;
  apply_(1.0f);
  if (onUpdate) onUpdate();
  if (onComplete) onComplete();
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (auto t = tween_.lock()) t->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops) {
  if (auto t = tween_.lock()) t->loops = loops < 0 ? -1 : std::max(1, loops);
  return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
  if (auto t = tween_.lock()) t->unscaled = unscaled;
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (auto t = tween_.lock()) t->delay = seconds;
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  if (auto t = tween_.lock()) t->onComplete = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
  if (auto t = tween_.lock()) t->onUpdate = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::SetTarget(const Object& target) {
  if (auto t = tween_.lock()) {
    t->targetKey = &target;
    t->owner = &target;
    t->hasOwner = true;
  }
  return *this;
}

bool TweenHandle::IsActive() const {
  auto t = tween_.lock();
  return t && !t->IsOver();
}

void TweenHandle::Kill(bool complete) {
  auto t = tween_.lock();
  if (!t) return;
  if (complete) t->Complete();
  else t->Kill();
}

}  // namespace engine::tween
