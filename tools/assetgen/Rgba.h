#pragma once
// Straight-alpha colour with channels 0..1 in sRGB, the space the art is authored in.
#include <algorithm>
#include <cstdint>

namespace assetgen {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;

  static Rgba Hex(std::uint32_t rgb, float alpha = 1) {
    return {((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f, alpha};
  }
  Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Relative luminance of the colour as a greyscale conversion would keep it.
  float Luma() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }
};

inline Rgba Mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline Rgba Lighten(Rgba c, float t) { return Mix(c, Rgba{1, 1, 1, c.a}, t); }
inline Rgba Darken(Rgba c, float t) { return Mix(c, Rgba{0, 0, 0, c.a}, t); }
inline Rgba Scale(Rgba c, float s) {
  return {std::clamp(c.r * s, 0.f, 1.f), std::clamp(c.g * s, 0.f, 1.f), std::clamp(c.b * s, 0.f, 1.f), c.a};
}

}  // namespace assetgen
