#pragma once
// The path of a shake: offsets from the start value that the shake passes through, one every
// 1/vibrato seconds (at least two), the last one zero so that the shake ends where it started.
// Each offset is up to `strength` (per axis) away; each new direction is at most `randomness`
// degrees from the reverse of the previous one, so a randomness of 0 shakes back and forth
// along one line. With fadeOut the offsets shrink linearly towards the end.
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/Random.h"

namespace engine::tween {

class ShakePath {
 public:
  ShakePath(Random& random, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut);

  // The offset at `progress` (0..1 of the duration): straight lines from zero through the points.
  Vec3 At(float progress) const;
  const std::vector<Vec3>& Points() const { return points_; }

 private:
  std::vector<Vec3> points_;
};

}  // namespace engine::tween
