/*
 * Compresses RGBA images into Bc1 or Bc3 blocks, with a full chain of smaller levels.
 * CompressImage picks the format and passes each level to EncodeBlocks, which cuts it into 4x4
 * blocks and fits colour and, for Bc3, alpha separately. Both fits work by trial: a pair of end
 * points is scored against the palette the decoder would build, and a change is kept only if the
 * squared error falls. Texels beyond the image edge count in no fit.
 */
#include "tools/assetgen/BlockEncoder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/render/ImageLevels.h"

namespace assetgen {

namespace {

using engine::render::BlockFormat;

// The texels of one block that lie inside the image.
struct Texels {
  // Row by row: texel i is at column i % 4 and row i / 4, the order in which the indices are
  // written.
  std::array<std::array<int, 4>, 16> rgba{};
  std::array<bool, 16> inside{};
};

// A candidate pair of 5:6:5 end points, the palette entry chosen for each texel and the summed
// squared error over the texels inside.
struct ColourFit {
  unsigned c0 = 0, c1 = 0;
  std::array<int, 16> index{};
  long error = std::numeric_limits<long>::max();
};

unsigned Pack565(const std::array<float, 3>& c) {
  auto nearest = [](float v, int bits) {
    const int top = (1 << bits) - 1;
    int best = 0;
    float bestDistance = 1e9f;
    // The code whose expansion to 8 bits lies nearest, not just the rounded fraction.
    const int guess = std::clamp(int(std::lround(v * top / 255.f)), 0, top);
    // Rounding can miss by one because expansion repeats the high bits. For v = 28.6 in 5 bits the
    // guess is 3, which expands to 24 (4.6 away), while 4 expands to 33 (4.4 away), so 4 wins.
    for (int q = std::max(0, guess - 1); q <= std::min(top, guess + 1); ++q) {
      const int expanded = bits == 5 ? (q << 3) | (q >> 2) : (q << 2) | (q >> 4);
      if (float d = std::abs(float(expanded) - v); d < bestDistance) bestDistance = d, best = q;
    }
    return unsigned(best);
  };
  return nearest(c[0], 5) << 11 | nearest(c[1], 6) << 5 | nearest(c[2], 5);
}

// Indices and squared error of a pair of end points, with the palette the decoder builds.
ColourFit FitColours(const Texels& t, unsigned c0, unsigned c1) {
  ColourFit fit{c0, c1, {}, 0};
  if (c0 == c1) {  // one colour: index 0 reads the same in every mode
    const auto p = engine::render::ColourPalette(BlockFormat::Bc3, c0, c1)[0];
    for (int i = 0; i < 16; ++i)
      if (t.inside[i])
        for (int c = 0; c < 3; ++c) fit.error += long(t.rgba[i][c] - p[c]) * (t.rgba[i][c] - p[c]);
    return fit;
  }
  const auto palette = engine::render::ColourPalette(BlockFormat::Bc3, c0, c1);
  for (int i = 0; i < 16; ++i) {
    if (!t.inside[i]) continue;
    long best = std::numeric_limits<long>::max();
    for (int k = 0; k < 4; ++k) {
      long d = 0;
      for (int c = 0; c < 3; ++c) d += long(t.rgba[i][c] - palette[k][c]) * (t.rgba[i][c] - palette[k][c]);
      // On a tie the lower index stays. Texels outside keep index 0.
      if (d < best) best = d, fit.index[i] = k;
    }
    fit.error += best;
  }
  return fit;
}

using Vec3 = std::array<float, 3>;

// The end points along the principal axis of the colours, spanning their projections.
std::pair<Vec3, Vec3> RangeFit(const Texels& t) {
  Vec3 mean{};
  int n = 0;
  for (int i = 0; i < 16; ++i)
    if (t.inside[i]) {
      for (int c = 0; c < 3; ++c) mean[c] += float(t.rgba[i][c]);
      ++n;
    }
  for (float& m : mean) m /= float(n);
  float cov[3][3] = {};
  for (int i = 0; i < 16; ++i) {
    if (!t.inside[i]) continue;
    const Vec3 d{t.rgba[i][0] - mean[0], t.rgba[i][1] - mean[1], t.rgba[i][2] - mean[2]};
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b) cov[a][b] += d[a] * d[b];
  }
  // Repeated multiplication by the covariance matrix turns this start vector towards the direction
  // in which the colours vary most.
  Vec3 axis{1, 1, 1};
  for (int step = 0; step < 8; ++step) {
    Vec3 next{};
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b) next[a] += cov[a][b] * axis[b];
    const float length = std::sqrt(next[0] * next[0] + next[1] * next[1] + next[2] * next[2]);
    // No spread to follow, as in a block of one colour; both ends become the mean, and dividing by
    // the length is avoided.
    if (length < 1e-6f) return {mean, mean};
    for (int a = 0; a < 3; ++a) axis[a] = next[a] / length;
  }
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 16; ++i) {
    if (!t.inside[i]) continue;
    float p = 0;
    for (int c = 0; c < 3; ++c) p += (float(t.rgba[i][c]) - mean[c]) * axis[c];
    lo = std::min(lo, p), hi = std::max(hi, p);
  }
  Vec3 a{}, b{};
  for (int c = 0; c < 3; ++c) a[c] = mean[c] + axis[c] * hi, b[c] = mean[c] + axis[c] * lo;
  return {a, b};
}

// The end points that best give these indices' blends (least squares), or nothing when the
// indices do not tell them apart.
bool LeastSquares(const Texels& t, const ColourFit& fit, Vec3& a, Vec3& b) {
  // In the order of the four-colour palette: the two end points, then the blends one third and two
  // thirds of the way to the second.
  static constexpr float kWeight[4] = {1, 0, 2 / 3.f, 1 / 3.f};  // of the first end point
  float aa = 0, ab = 0, bb = 0;
  Vec3 ap{}, bp{};
  for (int i = 0; i < 16; ++i) {
    if (!t.inside[i]) continue;
    const float wa = kWeight[fit.index[i]], wb = 1 - wa;
    aa += wa * wa, ab += wa * wb, bb += wb * wb;
    for (int c = 0; c < 3; ++c) ap[c] += wa * float(t.rgba[i][c]), bp[c] += wb * float(t.rgba[i][c]);
  }
  // Zero when all texels share one index: with index 0 throughout, ab and bb are 0 and nothing
  // determines the second end point.
  const float det = aa * bb - ab * ab;
  if (std::abs(det) < 1e-6f) return false;
  for (int c = 0; c < 3; ++c) {
    // The unconstrained solution can lie outside the range a colour can have.
    a[c] = std::clamp((ap[c] * bb - bp[c] * ab) / det, 0.f, 255.f);
    b[c] = std::clamp((bp[c] * aa - ap[c] * ab) / det, 0.f, 255.f);
  }
  return true;
}

// Moves one 5:6:5 field of one end point by `step` (kept in range).
unsigned Nudge(unsigned colour, int field, int step) {
  static constexpr int kShift[3] = {11, 5, 0}, kTop[3] = {31, 63, 31};
  const int value = int(colour >> kShift[field]) & kTop[field];
  const int moved = std::clamp(value + step, 0, kTop[field]);
  return (colour & ~(unsigned(kTop[field]) << kShift[field])) | unsigned(moved) << kShift[field];
}

ColourFit BestColours(const Texels& t) {
  auto [a, b] = RangeFit(t);
  ColourFit best = FitColours(t, Pack565(a), Pack565(b));
  // Alternates between solving for end points under the current indices and choosing new indices
  // for them. A round that does not lower the error ends it, so the best pair is never lost.
  for (int round = 0; round < 3 && best.error > 0; ++round) {
    if (!LeastSquares(t, best, a, b)) break;
    ColourFit refined = FitColours(t, Pack565(a), Pack565(b));
    if (refined.error >= best.error) break;
    best = refined;
  }
  // Goes on until none of the twelve single steps helps. It must end, as each accepted step lowers
  // a whole-number error that cannot go below zero. An accepted step is the start for the next one
  // tried.
  for (bool better = true; better && best.error > 0;) {
    better = false;
    for (int end = 0; end < 2; ++end)
      for (int field = 0; field < 3; ++field)
        for (int step : {-1, 1}) {
          unsigned c0 = best.c0, c1 = best.c1;
          (end == 0 ? c0 : c1) = Nudge(end == 0 ? c0 : c1, field, step);
          if (ColourFit fit = FitColours(t, c0, c1); fit.error < best.error) best = fit, better = true;
        }
  }
  return best;
}

void Put16(std::uint8_t* out, unsigned v) {
  out[0] = std::uint8_t(v & 0xFF);
  out[1] = std::uint8_t(v >> 8);
}

// Four-colour order (first end point above the second), so that Bc1 and Bc3 read it alike.
void WriteColours(ColourFit fit, std::uint8_t* out) {
  if (fit.c0 < fit.c1) {
    std::swap(fit.c0, fit.c1);
    // Swapping the ends reverses the palette: 0 and 1 trade places, and so do 2 and 3 (5 - 2 = 3).
    for (int& i : fit.index) i = i < 2 ? 1 - i : 5 - i;
  } else if (fit.c0 == fit.c1) {
    // Equal end points put Bc1 in its three-colour mode, where index 3 means transparent black;
    // index 0 is the plain colour in either mode.
    fit.index.fill(0);
  }
  Put16(out, fit.c0);
  Put16(out + 2, fit.c1);
  std::uint32_t bits = 0;
  // Two bits for each texel, the first in the lowest bits, stored low byte first.
  for (int i = 0; i < 16; ++i) bits |= std::uint32_t(fit.index[i]) << (2 * i);
  Put16(out + 4, bits & 0xFFFF);
  Put16(out + 6, bits >> 16);
}

struct AlphaFit {
  int a0 = 0, a1 = 0;
  std::array<int, 16> index{};
  long error = std::numeric_limits<long>::max();
};

// The order of the end points picks the palette: a0 above a1 gives eight steps, otherwise six
// steps plus exact 0 and 255.
AlphaFit FitAlpha(const Texels& t, int a0, int a1) {
  AlphaFit fit{a0, a1, {}, 0};
  const auto palette = engine::render::AlphaPalette(a0, a1);
  for (int i = 0; i < 16; ++i) {
    if (!t.inside[i]) continue;
    long best = std::numeric_limits<long>::max();
    for (int k = 0; k < 8; ++k)
      if (long d = long(t.rgba[i][3] - palette[k]) * (t.rgba[i][3] - palette[k]); d < best) best = d, fit.index[i] = k;
    fit.error += best;
  }
  return fit;
}

// Tries both alpha modes: eight steps between the extremes, or six between the extremes of
// what is neither 0 nor 255 with those two exact; then nudges the end points.
AlphaFit BestAlpha(const Texels& t) {
  int lo = 255, hi = 0, innerLo = 255, innerHi = 0;
  for (int i = 0; i < 16; ++i) {
    if (!t.inside[i]) continue;
    const int a = t.rgba[i][3];
    lo = std::min(lo, a), hi = std::max(hi, a);
    if (a != 0 && a != 255) innerLo = std::min(innerLo, a), innerHi = std::max(innerHi, a);
  }
  // For alphas 0, 100, 120 and 255 this palette spans 0 to 255 in steps of about 36 and misses 100
  // and 120. The six-step fit from 100 to 120 hits all four exactly and wins.
  AlphaFit best = FitAlpha(t, hi, lo);
  // Happens when the block holds only 0 and 255, which the six-step palette has anyway; the end
  // points just need a valid value.
  if (innerLo > innerHi) innerLo = innerHi = lo;
  if (AlphaFit six = FitAlpha(t, innerLo, innerHi); six.error < best.error) best = six;
  for (bool better = true; better && best.error > 0;) {
    better = false;
    for (auto [d0, d1] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
      const int a0 = std::clamp(best.a0 + d0, 0, 255), a1 = std::clamp(best.a1 + d1, 0, 255);
      // Only within the mode found: crossing over would change what every index means.
      if ((a0 > a1) != (best.a0 > best.a1)) continue;
      if (AlphaFit fit = FitAlpha(t, a0, a1); fit.error < best.error) best = fit, better = true;
    }
  }
  return best;
}

void WriteAlpha(const AlphaFit& fit, std::uint8_t* out) {
  out[0] = std::uint8_t(fit.a0);
  out[1] = std::uint8_t(fit.a1);
  std::uint64_t bits = 0;
  // Sixteen 3-bit indices make 48 bits, written low byte first into the six bytes after the end
  // points.
  for (int i = 0; i < 16; ++i) bits |= std::uint64_t(fit.index[i]) << (3 * i);
  for (int i = 0; i < 6; ++i) out[2 + i] = std::uint8_t(bits >> (8 * i));
}

}  // namespace

// Expects four bytes per texel with no padding between rows. Blocks are written left to right,
// then top to bottom; a width of 5 takes two blocks per row, the second with one column inside.
std::vector<std::uint8_t> EncodeBlocks(BlockFormat format, int width, int height, const std::vector<std::uint8_t>& rgba) {
  std::vector<std::uint8_t> out(engine::render::LevelBytes(format, width, height));
  std::uint8_t* block = out.data();
  for (int by = 0; by < height; by += 4)
    for (int bx = 0; bx < width; bx += 4, block += engine::render::BlockBytes(format)) {
      Texels t;
      for (int i = 0; i < 16; ++i) {
        const int x = bx + i % 4, y = by + i / 4;
        // Also guards the read below, which would otherwise run into the next row or past the end
        // of the data.
        t.inside[i] = x < width && y < height;
        if (!t.inside[i]) continue;
        for (int c = 0; c < 4; ++c) t.rgba[i][c] = rgba[(std::size_t(y) * width + x) * 4 + c];
      }
      if (format == BlockFormat::Bc3) WriteAlpha(BestAlpha(t), block);
      // A Bc3 block holds eight bytes of alpha and then the same colour layout that makes up a
      // whole Bc1 block.
      WriteColours(BestColours(t), format == BlockFormat::Bc3 ? block + 8 : block);
    }
  return out;
}

// Takes its own copy of the pixels, since they are premultiplied in place and then overwritten
// level by level. The format is settled once, from the full image, and holds for every level.
engine::render::BlockImage CompressImage(std::vector<std::uint8_t> rgba, int width, int height) {
  const bool opaque = engine::render::Premultiply(rgba);
  engine::render::BlockImage image{opaque ? BlockFormat::Bc1 : BlockFormat::Bc3, width, height, {}};
  std::vector<std::uint8_t> next;
  // Each side halves, rounding down but never below 1: 6x3, 3x1, 1x1. The 1x1 level is written
  // before the loop ends.
  for (int w = width, h = height;; w = std::max(1, w / 2), h = std::max(1, h / 2)) {
    image.levels.push_back(EncodeBlocks(image.format, w, h, rgba));
    if (w == 1 && h == 1) break;
    engine::render::HalveInto(rgba, w, h, next);
    rgba.swap(next);
  }
  return image;
}

}  // namespace assetgen
