/*
 * Builds fills as small functions that hold copies of their settings, so a Paint can outlive the
 * call that made it. The two ends of a gradient must differ, and its radius must not be zero, as
 * each is a divisor.
 */
#include "tools/assetgen/Paint.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Paint Solid(Rgba c) {
  return [c](Vec2) { return c; };
}

Paint VerticalGradient(float y0, Rgba from, float y1, Rgba to) {
  return [=](Vec2 p) { return Mix(from, to, std::clamp((p.y - y0) / (y1 - y0), 0.f, 1.f)); };
}

Paint HorizontalGradient(float x0, Rgba from, float x1, Rgba to) {
  return [=](Vec2 p) { return Mix(from, to, std::clamp((p.x - x0) / (x1 - x0), 0.f, 1.f)); };
}

Paint RadialGradient(Vec2 centre, float radius, Rgba inner, Rgba outer) {
  return [=](Vec2 p) { return Mix(inner, outer, std::clamp(Length(p - centre) / radius, 0.f, 1.f)); };
}

Paint Metal(float y0, float y1, Rgba base) {
  return [=](Vec2 p) {
    const float t = std::clamp((p.y - y0) / (y1 - y0), 0.f, 1.f);
    // Two highlights and a dark band, as polished metal reflects a room.
    const float shine = 0.45f * std::exp(-std::pow((t - 0.22f) / 0.12f, 2.f)) +
                        0.15f * std::exp(-std::pow((t - 0.8f) / 0.1f, 2.f));
    const float shade = 0.3f * std::exp(-std::pow((t - 0.58f) / 0.16f, 2.f));
    // Shade goes on first so that the highlights stay bright where they overlap the dark band.
    return Lighten(Darken(base, shade), shine);
  };
}

}  // namespace assetgen
