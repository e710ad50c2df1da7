/*
 * Hashes the corners of a unit grid to fixed pseudo-random values and blends them smoothly;
 * Fractal sums several such layers. Nothing is stored, so equal arguments give equal results.
 */
#include "tools/assetgen/Noise.h"

#include <cmath>

namespace assetgen {

namespace {

float Lattice(int x, int y, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}

// The second modulo handles negative cells: with period 8, -1 becomes 7.
int Wrap(int v, int period) { return period > 0 ? ((v % period) + period) % period : v; }

}  // namespace

float ValueNoise(float x, float y, std::uint32_t seed, int period) {
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  float fx = x - ix, fy = y - iy;
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  const int x0 = Wrap(ix, period), x1 = Wrap(ix + 1, period);
  const float a = Lattice(x0, iy, seed), b = Lattice(x1, iy, seed);
  const float c = Lattice(x0, iy + 1, seed), d = Lattice(x1, iy + 1, seed);
  return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

float Fractal(float x, float y, std::uint32_t seed, int octaves, int period) {
  float sum = 0, weight = 0, amp = 1, freq = 1;
  for (int i = 0; i < octaves; ++i) {
    // The period grows with the frequency: period 4 at frequency 4 wraps after 16 cells, still 4
    // units of x. `octaves` must be at least 1, or the final division is 0 / 0.
    sum += amp * ValueNoise(x * freq, y * freq, seed + i * 101u, period > 0 ? period * static_cast<int>(freq) : 0);
    weight += amp;
    amp *= 0.5f;
    freq *= 2;
  }
  return sum / weight;
}

}  // namespace assetgen
