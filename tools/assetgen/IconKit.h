#pragma once
// Drawing helpers shared by the icon sets: parts with an ink outline and a top-lit fill.
#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Palette.h"

namespace assetgen {

// A part of a drawn object: ink outline `outline` px wide, then a fill lit from the top.
inline void Part(Canvas& c, const Shape& s, Rgba base, float outline = 3) {
  if (outline > 0) c.Fill(Grow(s, outline), palette::kInk);
  c.Fill(s, VerticalGradient(s.bounds.y0, Lighten(base, 0.28f), s.bounds.y1, Darken(base, 0.12f)));
}

// A white symbol with an ink outline and a soft shadow, for icons on buttons.
inline void Symbol(Canvas& c, const Shape& s, float outline = 5) {
  c.Shadow(s, {0, 3}, 6, 0.4f);
  c.Fill(Grow(s, outline), palette::kInk);
  c.Fill(s, VerticalGradient(s.bounds.y0, palette::kWhite, s.bounds.y1, palette::kCreamDark));
}

// A soft oval shadow under an object standing at `y`.
inline void FloorShadow(Canvas& c, float cx, float y, float halfWidth) {
  c.Fill(Ellipse({cx, y}, {halfWidth, halfWidth * 0.16f}), Rgba{0, 0, 0, 0.35f}, 8);
}

}  // namespace assetgen
