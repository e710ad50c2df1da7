#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(float realDeltaSeconds) {
  float real = std::max(0.0f, realDeltaSeconds);
  ++frameCount_;
  unscaledDeltaTime_ = real;
  unscaledNow_ += real;
  deltaTime_ = std::min(real, kMaximumDeltaTime) * timeScale_;
  now_ += deltaTime_;
  fixedAccumulator_ += deltaTime_;
}

int Time::TakeFixedSteps() {
  // A small tolerance keeps 1/60 s frames from drifting a step behind by rounding.
  constexpr double kEpsilon = 1e-7;
  int steps = 0;
  while (fixedAccumulator_ + kEpsilon >= kFixedDeltaTime) {
    fixedAccumulator_ -= kFixedDeltaTime;
    ++steps;
  }
  return steps;
}

}  // namespace engine
