/*
 * Builds a shake as a list of random offsets and reads it back by linear interpolation. The
 * constructor draws all the randomness, so At gives the same offset for the same progress.
 */
#include "engine/tween/Shake.h"

#include <algorithm>
#include <cmath>

namespace engine::tween {
namespace {
// A random unit vector using only the axes the strength moves.
Vec3 RandomDirection(Random& random, Vec3 mask) {
  // Very short vectors are drawn again, as normalizing them would be unstable. The mask must not
  // be zero, which the constructor ensures.
  for (int attempt = 0; attempt < 16; ++attempt) {
    Vec3 v = random.InsideUnitSphere() * mask;
    if (glm::length(v) > 1e-3f) return glm::normalize(v);
  }
  return glm::normalize(mask);
}

// The axis to turn a direction about: the one still axis when the shake is flat, else a random
// axis at right angles to the direction.
Vec3 TurnAxis(Random& random, Vec3 direction, Vec3 mask) {
  int still = 0;
  for (int i = 0; i < 3; ++i) still += mask[i] == 0 ? 1 : 0;
  // Turning about the still axis keeps a flat shake in its plane.
  if (still == 1) return Vec3(mask.x == 0, mask.y == 0, mask.z == 0);
  for (int attempt = 0; attempt < 16; ++attempt) {
    Vec3 axis = glm::cross(direction, random.InsideUnitSphere());
    if (glm::length(axis) > 1e-3f) return glm::normalize(axis);
  }
  return kVecForward;
}
}  // namespace

ShakePath::ShakePath(Random& random, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
  // With vibrato 10 and 0.5 seconds this is 5 points. The minimum of 2 also keeps count - 1 above
  // zero in the fade below.
  int count = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
  Vec3 mask(strength.x != 0, strength.y != 0, strength.z != 0);
  if (mask == Vec3(0)) {
    points_.assign(static_cast<std::size_t>(count), Vec3(0));
    return;
  }
  int moving = static_cast<int>(mask.x + mask.y + mask.z);
  Vec3 direction = RandomDirection(random, mask);
  for (int i = 0; i < count - 1; ++i) {
    if (i > 0) {
      direction = -direction;
      // With a single moving axis the direction only flips, since a turn would leave the axis.
      if (moving > 1) {
        float degrees = random.Range(-randomness, randomness);
        direction = glm::normalize(AngleAxis(degrees, TurnAxis(random, direction, mask)) * direction);
      }
    }
    // For 5 points the sizes are 1, 0.75, 0.5 and 0.25, then the closing zero.
    float size = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(count - 1) : 1.0f;
    points_.push_back(direction * strength * size);
  }
  points_.push_back(Vec3(0));
}

Vec3 ShakePath::At(float progress) const {
  float p = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(points_.size());
  // Progress 0.5 over 5 points gives p = 2.5: segment 2, halfway from points_[1] to points_[2]. At
  // progress 1 the index is held at the last point and t becomes 1.
  auto segment = std::min(static_cast<std::size_t>(p), points_.size() - 1);
  Vec3 from = segment == 0 ? Vec3(0) : points_[segment - 1];
  float t = std::min(1.0f, p - static_cast<float>(segment));
  return from * (1 - t) + points_[segment] * t;
}

}  // namespace engine::tween
