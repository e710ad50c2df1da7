#pragma once
// What fills a shape: a colour per pixel position.
#include <functional>

#include "tools/assetgen/Rgba.h"
#include "tools/assetgen/Vec2.h"

namespace assetgen {

using Paint = std::function<Rgba(Vec2)>;

Paint Solid(Rgba c);
// Blend from `from` at y0 to `to` at y1, held beyond both ends.
Paint VerticalGradient(float y0, Rgba from, float y1, Rgba to);
Paint HorizontalGradient(float x0, Rgba from, float x1, Rgba to);
Paint RadialGradient(Vec2 centre, float radius, Rgba inner, Rgba outer);
// A metal look: light band near the top, darker below, with a bright rim line.
Paint Metal(float y0, float y1, Rgba base);

}  // namespace assetgen
