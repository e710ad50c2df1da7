#pragma once
// Smooth value noise for felt, wood grain, soil and velvet.
#include <cstdint>

namespace assetgen {

// Noise in [0, 1] at (x, y), lattice spacing 1. With period > 0 it repeats every `period` units in x.
float ValueNoise(float x, float y, std::uint32_t seed, int period = 0);
// Sum of octaves, each twice as fine and half as strong; result in [0, 1].
float Fractal(float x, float y, std::uint32_t seed, int octaves, int period = 0);

}  // namespace assetgen
