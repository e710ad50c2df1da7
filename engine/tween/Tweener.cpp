#include "engine/tween/Tweener.h"

#include <algorithm>

namespace engine::tween {

Tweener::Tweener(Context& context) : context_(context) {
  hook_ = context_.AddHook(FramePhase::Tweens, [this] { Step(); });
}

Tweener::~Tweener() { context_.RemoveHook(hook_); }

Tweener& Tweener::Of(Context& context) {
  if (Tweener* t = context.Find<Tweener>()) return *t;
  return context.Provide(std::make_unique<Tweener>(context));
}

TweenHandle Tweener::Add(std::shared_ptr<Tween> tween) {
  tweens_.push_back(tween);
  return TweenHandle(tween);
}

int Tweener::Stop(const void* targetKey, bool complete) {
  int stopped = 0;
  // A snapshot: completion callbacks may start new tweens on the same target, which stay.
  auto snapshot = tweens_;
  for (auto& t : snapshot) {
    if (t->IsOver() || t->targetKey != targetKey) continue;
    if (complete) t->Complete();
    else t->Kill();
    ++stopped;
  }
  return stopped;
}

int Tweener::RunningCount() const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->IsOver(); }));
}

bool Tweener::Settling(const void* targetKey) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [targetKey](const auto& t) { return !t->IsOver() && t->targetKey == targetKey && t->loops >= 0; });
}

void Tweener::Step() {
  const Time& time = context_.GetTime();
  // A copy to walk, kept between frames: tweens started during the step wait for the next one.
  stepping_.assign(tweens_.begin(), tweens_.end());
  for (auto& t : stepping_) t->Advance(t->unscaled ? time.UnscaledDeltaTime() : time.DeltaTime());
  stepping_.clear();
  std::erase_if(tweens_, [](const auto& t) { return t->IsOver(); });
}

}  // namespace engine::tween
