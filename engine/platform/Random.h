#pragma once
// Seedable random source (xoshiro256**, seeded through splitmix64) with the draws the game
// needs. The same seed gives the same draws on every machine.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0) { Seed(seed); }
  void Seed(std::uint64_t seed);

  std::uint64_t NextU64();
  // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  // Float in [0, 1].
  float Value();
  // Uniform in the ball of radius 1.
  Vec3 InsideUnitSphere();

 private:
  std::uint64_t s_[4];
};

}  // namespace engine
