#pragma once
// The context's tweening service: owns the running tweens and advances them in the tween phase
// of every frame. A tween made during a frame first advances in that frame's tween phase (one
// made by a tween callback, in the next frame's).
#include <memory>
#include <vector>

#include "engine/core/Context.h"
#include "engine/platform/Random.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

class Tweener {
 public:
  explicit Tweener(Context& context);
  ~Tweener();
  Tweener(const Tweener&) = delete;
  Tweener& operator=(const Tweener&) = delete;

  // The context's tweener, made and provided on first use.
  static Tweener& Of(Context& context);

  TweenHandle Add(std::shared_ptr<Tween> tween);
  // Stops every running tween of the target key: where they stand, or at their end with their
  // callbacks when `complete`. Returns how many were stopped.
  int Stop(const void* targetKey, bool complete);
  int RunningCount() const;
  // Whether a tween of the target key runs that will come to an end (waiting out its delay
  // included): something is still opening, closing or moving. Endless loops do not count.
  bool Settling(const void* targetKey) const;
  // Draws of the shakes (seeded, separate from the game's random source).
  Random& GetRandom() { return random_; }

 private:
  void Step();

  Context& context_;
  HookId hook_ = 0;
  std::vector<std::shared_ptr<Tween>> tweens_;
  std::vector<std::shared_ptr<Tween>> stepping_;
  Random random_{0x5eedu};
};

}  // namespace engine::tween
