/*
 * Builds paints, functions from a point to a colour, out of noise, sines and falloffs. They
 * capture their settings by value, so they can be used after the call returns.
 */
#include "tools/assetgen/Materials.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/Noise.h"

namespace assetgen {

Paint Felt(Rgba base, Vec2 light, float lightRadius, std::uint32_t seed) {
  return [=](Vec2 p) {
    const float mottle = Fractal(p.x / 90, p.y / 90, seed, 3) - 0.5f;
    // The lamp term is 1 at the light and about 0.37 at lightRadius.
    const float lamp = std::exp(-Dot(p - light, p - light) / (lightRadius * lightRadius));
    return Scale(base, 0.78f + 0.3f * lamp + 0.1f * mottle);
  };
}

Paint Wood(Rgba base, Rgba dark, std::uint32_t seed, bool vertical) {
  return [=](Vec2 p) {
    const float along = vertical ? p.y : p.x, across = vertical ? p.x : p.y;
    const float warp = Fractal(along / 220, across / 40, seed, 3);
    const float rings = 0.5f + 0.5f * std::sin((across + warp * 60) * 0.22f);
    // Dividing by 500 along and 3 across stretches the noise into thin grain lines.
    const float streak = Fractal(along / 500, across / 3, seed + 7, 2);
    return Mix(base, dark, std::clamp(0.55f * rings * rings + 0.35f * streak, 0.f, 1.f));
  };
}

Paint FrameWood(Box o, Rgba base, Rgba dark, std::uint32_t seed) {
  const Paint along = Wood(base, dark, seed, false), down = Wood(base, dark, seed + 3, true);
  return [=](Vec2 p) {
    const float dx = std::min(p.x - o.x0, o.x1 - p.x), dy = std::min(p.y - o.y0, o.y1 - p.y);
    // The nearer side picks the grain; equal distances lie on the corner diagonal, which forms the
    // mitre.
    return dy <= dx ? along(p) : down(p);
  };
}

}  // namespace assetgen
