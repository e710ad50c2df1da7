/*
 * Builds the six colour silhouettes as shapes and paints them, and the tiles behind them, in a
 * common style. ColorGlyph picks a builder, which lays out its parts through a Frame that maps
 * unit coordinates to pixels. DrawColorGlyph passes the result to DrawInked, which layers shadow,
 * halo and ink; labels can go through DrawInked directly.
 */
#include "tools/assetgen/ColorGlyph.h"

#include <cmath>
#include <vector>

namespace assetgen {

namespace {

// Glyphs are designed in a unit box (x right, y up, about -1..1) and mapped into the image.
struct Frame {
  Vec2 centre;
  float half;
  // Flips y, since image rows run down: with centre 128, 128 and half 75, the point (0, 1) lands
  // at 128, 53.
  Vec2 operator()(float x, float y) const { return {centre.x + x * half, centre.y - y * half}; }
};

Shape Heart(const Frame& f) {
  std::vector<Vec2> v;
  for (int i = 0; i < 160; ++i) {
    const float t = 2 * kPi * i / 160;
    const float x = 16 * std::pow(std::sin(t), 3.f);
    // y runs from about 11.9 at the lobes to -17 at the tip, so adding 2.5 centres the heart and
    // dividing by 15.5 leaves about 0.93 either way.
    const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    v.push_back(f(x / 17.5f, (y + 2.5f) / 15.5f));
  }
  return Polygon(std::move(v));
}

Shape Leaf(const Frame& f) {
  const float s = f.half;
  const Vec2 c = f(0.08f, 0.08f);
  // Offsets from here on are in pixels with y down, so the stem hangs at c.y plus. Circles of
  // radius 0.9 set 0.42 to each side overlap in a lens 0.96 wide and 1.59 tall, in units of `s`.
  const Shape lens = Intersect(Circle({c.x - 0.42f * s, c.y}, 0.9f * s), Circle({c.x + 0.42f * s, c.y}, 0.9f * s));
  const Shape stem = Capsule({c.x, c.y + 0.7f * s}, {c.x - 0.04f * s, c.y + 1.0f * s}, 0.08f * s);
  const Shape rib = Capsule({c.x, c.y + 0.55f * s}, {c.x, c.y - 0.5f * s}, 0.05f * s);
  return Rotated(Subtract(Union(lens, stem), rib), c, 0.62f);
}

Shape Star(const Frame& f) { return RegularStar(f(0, -0.07f), 5, 0.98f * f.half, 0.42f * f.half); }

Shape Drop(const Frame& f) {
  const float r = 0.56f, cy = -0.33f, apex = 0.95f;
  // Lines from the apex touch the circle at this angle, so the tip joins it without a kink:
  // acos(0.56 / 1.28) = 1.118 rad puts the contacts at x = +-0.504, y = -0.085. The apex must stay
  // farther than `r` from `cy`.
  const float beta = std::acos(r / (apex - cy));
  const Shape tip = Polygon({f(0, apex), f(r * std::sin(beta), cy + r * std::cos(beta)),
                             f(-r * std::sin(beta), cy + r * std::cos(beta))});
  return Union(Circle(f(0, cy), r * f.half), tip);
}

Shape Flower(const Frame& f) {
  std::vector<Shape> parts{Circle(f(0, 0), 0.4f * f.half)};
  for (int i = 0; i < 5; ++i) {
    const float a = kPi / 2 + i * 2 * kPi / 5;
    parts.push_back(Circle(f(0.54f * std::cos(a), 0.54f * std::sin(a)), 0.37f * f.half));
  }
  return Subtract(Union(parts), Circle(f(0, 0), 0.17f * f.half));
}

Shape Sun(const Frame& f) {
  std::vector<Shape> parts{Circle(f(0, 0), 0.42f * f.half)};
  for (int i = 0; i < 8; ++i) {
    const float a = i * kPi / 4;
    const Vec2 dir{std::cos(a), std::sin(a)}, side{-dir.y, dir.x};
    // Rays start at 0.58 while the disc ends at 0.42, which leaves a gap between them.
    const Vec2 base = dir * 0.58f, tip = dir * 0.98f;
    parts.push_back(Polygon({f(tip.x, tip.y), f(base.x + side.x * 0.14f, base.y + side.y * 0.14f),
                             f(base.x - side.x * 0.14f, base.y - side.y * 0.14f)}));
  }
  return Union(parts);
}

}  // namespace

Shape ColorGlyph(PlayColor colour, Vec2 centre, float size) {
  const Frame f{centre, size / 2};
  switch (colour) {
    case PlayColor::Red: return Heart(f);
    case PlayColor::Green: return Leaf(f);
    case PlayColor::White: return Star(f);
    case PlayColor::Blue: return Drop(f);
    case PlayColor::Pink: return Flower(f);
    case PlayColor::Yellow: return Sun(f);
  }
  return Circle(centre, size / 2);
}

Rgba GlyphInk(PlayColor colour) {
  switch (colour) {
    case PlayColor::Green: return Rgba::Hex(0x063d12);
    case PlayColor::White: return Rgba::Hex(0x26303f);
    case PlayColor::Yellow: return Rgba::Hex(0x5a3200);
    default: return Rgba::Hex(0xfffaf0);
  }
}

void DrawColorTile(Canvas& canvas, PlayColor colour, Box r, float radius) {
  // A 100 px tile gets a 7 px bevel. Each shading below is the tile minus a shrunken copy shifted
  // by half the bevel, so the lit strip is 10.5 px wide at the left and top but 3.5 px at the
  // right and bottom; the dark one is the reverse.
  const float bevel = std::min(r.x1 - r.x0, r.y1 - r.y0) * 0.07f;
  const Shape tile = RoundedRect(r.x0, r.y0, r.x1, r.y1, radius);
  canvas.Fill(tile, ColorOf(colour));
  // Lit from the top left, shaded at the bottom right.
  canvas.Fill(Subtract(tile, Moved(Grow(tile, -bevel), {bevel * 0.5f, bevel * 0.5f})), Rgba{1, 1, 1, 0.35f}, bevel);
  canvas.Fill(Subtract(tile, Moved(Grow(tile, -bevel), {-bevel * 0.5f, -bevel * 0.5f})), Rgba{0, 0, 0, 0.3f}, bevel);
  canvas.Fill(Outline(tile, std::max(1.f, bevel * 0.12f)), Rgba{0, 0, 0, 0.45f});
}

void DrawInked(Canvas& canvas, const Shape& shape, PlayColor colour, float size) {
  const Rgba ink = GlyphInk(colour);
  const bool lightInk = ink.Luma() > 0.5f;
  canvas.Shadow(shape, {size * 0.02f, size * 0.03f}, size * 0.05f, 0.35f);
  // Goes before the ink because it covers the whole grown shape, not just a rim; at size 150 it
  // reaches 5.25 px beyond the glyph.
  canvas.Fill(Grow(shape, size * 0.035f), lightInk ? Rgba{0, 0, 0, 0.55f} : Rgba{1, 1, 1, 0.45f});
  canvas.Fill(shape, ink);
}

void DrawColorGlyph(Canvas& canvas, PlayColor colour, Vec2 centre, float size) {
  DrawInked(canvas, ColorGlyph(colour, centre, size), colour, size);
}

}  // namespace assetgen
