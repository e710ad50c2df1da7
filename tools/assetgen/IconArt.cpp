/*
 * Draws the game's icons and a decorative flower as vector shapes on canvases and adds them to the
 * catalogue. Small helpers build reusable shapes; functions such as Coin and Lock paint
 * full-colour pictures, while Symbols lists plain silhouettes that MakeIconArt passes through one
 * shared white-on-ink style. Painting runs from back to front, so the order of the Fill calls
 * decides what covers what. Coordinates are pixels with y pointing down, and an ink outline is the
 * same shape, grown and filled first.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/Art.h"
#include "tools/assetgen/IconKit.h"

namespace assetgen {

namespace {

constexpr float kC = 64;  // centre of a 128 x 128 icon

// Keeps the part of a ring to the right of fromX. For the inner sound wave (centre 60, radius 22,
// half width 5, fromX 66) that is x from 66 to 87. A fromX left of the ring keeps all of it, which
// the hand and the trophy handles use.
Shape Arc(Vec2 c, float r, float halfWidth, float fromX) {
  return Intersect(Ring(c, r, halfWidth), RoundedRect(fromX, c.y - r - halfWidth, c.x + r + halfWidth, c.y + r + halfWidth, 0));
}

// Reach is measured along each axis, so a reach of 30 puts the stroke ends about 42 px from the
// centre, before their round caps.
Shape Cross(Vec2 c, float reach, float halfWidth) {
  return Union(Capsule(c - Vec2{reach, reach}, c + Vec2{reach, reach}, halfWidth),
               Capsule(c + Vec2{reach, -reach}, c + Vec2{-reach, reach}, halfWidth));
}

Shape Slash() { return Capsule({26, 102}, {102, 26}, 6); }

Shape Gear(Vec2 c, float r) {
  std::vector<Shape> parts{Circle(c, r * 0.78f)};
  for (int i = 0; i < 8; ++i) {
    parts.push_back(Rotated(RoundedBox({c.x + r * 0.86f, c.y}, {r * 0.2f, r * 0.16f}, 3), c, i * kPi / 4));
  }
  return Subtract(Union(parts), Circle(c, r * 0.32f));
}

// The right head sits 10 px higher than the left, and the beam rises by the same 10 px, so both
// stems have equal length.
Shape Note() {
  const Shape heads = Union(Rotated(Ellipse({44, 92}, {14, 10}), {44, 92}, -0.4f),
                            Rotated(Ellipse({90, 82}, {14, 10}), {90, 82}, -0.4f));
  return Union({heads, RoundedRect(52, 30, 60, 92, 2), RoundedRect(98, 20, 106, 82, 2),
                Polygon({{52, 30}, {106, 20}, {106, 36}, {52, 46}})});
}

Shape Speaker() {
  return Union(RoundedRect(20, 48, 44, 80, 4), Polygon({{40, 48}, {66, 26}, {66, 102}, {40, 80}}));
}

Shape Infinity(Vec2 c, float a, float halfWidth) {
  std::vector<Shape> segments;
  Vec2 prev{};
  for (int i = 0; i <= 64; ++i) {
    const float t = 2 * kPi * i / 64, d = 1 + std::sin(t) * std::sin(t);
    const Vec2 p{c.x + a * std::cos(t) / d, c.y + a * std::sin(t) * std::cos(t) / d};
    if (i > 0) segments.push_back(Capsule(prev, p, halfWidth));
    prev = p;
  }
  return Union(segments);
}

Canvas Coin() {
  Canvas c(128, 128);
  const Vec2 o{kC, kC};
  c.Shadow(Circle(o, 56), {0, 4}, 6, 0.45f);
  // Discs of shrinking radius leave rims of the colour beneath: 58 under 55 shows a 3 px dark
  // edge.
  c.Fill(Circle(o, 58), palette::kGoldDark);
  c.Fill(Circle(o, 55), Metal(9, 119, palette::kGold));
  c.Fill(Circle(o, 44), RadialGradient({54, 50}, 60, palette::kGoldLight, palette::kGold));
  c.Fill(Ring(o, 44, 2), palette::kGoldDark);
  const Shape star = RegularStar({kC, 66}, 5, 28, 12);
  // The dark copy is grown and shifted down and right, so the star looks raised from the coin.
  c.Fill(Moved(Grow(star, 2.5f), {1, 2}), Rgba::Hex(0x6a4208));
  c.Fill(star, VerticalGradient(38, Rgba::Hex(0xfff6d0), 94, palette::kGoldLight));
  return c;
}

Canvas GoldBars() {
  Canvas c(128, 128);
  // A bar is a trapezoid 32 px wide at the top, 48 px at the base and 22 px high, with a pale
  // strip near its upper edge.
  auto bar = [&](float x, float y) {
    const Shape s = Polygon({{x + 8, y}, {x + 40, y}, {x + 48, y + 22}, {x, y + 22}});
    c.Fill(Grow(s, 2.5f), Rgba::Hex(0x6a4208));
    c.Fill(s, VerticalGradient(y, palette::kGoldLight, y + 22, Rgba::Hex(0xc07d0e)));
    c.Fill(Polygon({{x + 10, y + 3}, {x + 38, y + 3}, {x + 40, y + 8}, {x + 8, y + 8}}), Rgba{1, 1, 1, 0.5f});
  };
  FloorShadow(c, kC, 104, 54);
  // The upper bar comes last: its outline ends at y = 78.5, overlapping the lower bars' outlines,
  // which begin at 75.5.
  bar(14, 78), bar(66, 78), bar(40, 54);
  c.Fill(RegularStar({92, 46}, 4, 14, 3), palette::kWhite);
  return c;
}

Canvas Hand() {
  Canvas c(128, 128);
  const Rgba skin = Rgba::Hex(0xffd2a8);
  const Shape fingers = Union({Capsule({56, 16}, {56, 66}, 10), Capsule({70, 60}, {70, 70}, 9),
                               Capsule({82, 62}, {82, 74}, 9), Capsule({93, 68}, {93, 78}, 8)});
  const Shape palm = RoundedRect(44, 60, 100, 108, 18);
  const Shape thumb = Capsule({48, 88}, {32, 68}, 9);
  // Joining the parts before outlining gives one ink line around the whole hand, with none between
  // the fingers.
  const Shape hand = Union({fingers, palm, thumb});
  c.Shadow(hand, {3, 4}, 6, 0.4f);
  c.Fill(Grow(hand, 4), palette::kInk);
  c.Fill(hand, VerticalGradient(10, Lighten(skin, 0.2f), 110, Darken(skin, 0.08f)));
  // Creases fall about midway between neighbouring fingers, whose centres are at x = 56, 70, 82
  // and 93.
  for (float x : {63.f, 76.f, 88.f}) c.Fill(Capsule({x, 66}, {x, 74}, 1.2f), Darken(skin, 0.3f));
  // The cuff is painted after the palm to cover its lower edge at y = 108.
  c.Fill(Grow(RoundedRect(46, 106, 102, 124, 4), 3), palette::kInk);
  c.Fill(RoundedRect(46, 106, 102, 124, 4), Rgba::Hex(0x2a6fdb));
  for (float r : {16.f, 24.f}) c.Fill(Arc({56, 18}, r, 2.5f, 0), Rgba{1, 1, 1, 0.9f});
  return c;
}

Canvas Badge() {
  Canvas c(48, 48);
  c.Shadow(Circle({24, 24}, 20), {0, 2}, 3, 0.5f);
  c.Fill(Circle({24, 24}, 21), palette::kWhite);
  c.Fill(Circle({24, 24}, 17), RadialGradient({20, 18}, 22, Rgba::Hex(0xff5a4a), Rgba::Hex(0xc0101a)));
  c.Fill(Union(Capsule({24, 14}, {24, 27}, 3), Circle({24, 34}, 3)), palette::kWhite);
  return c;
}

Canvas Flower() {
  Canvas c(512, 512);
  const Vec2 o{256, 256};
  for (int i = 0; i < 24; ++i) {
    const float a = i * 2 * kPi / 24, w = 0.07f;
    // A ray tapers from a base at radius 90 to a point at 252, just inside the 256 px half width
    // of the canvas, so it stays uncut as the flower spins.
    const Shape ray = Polygon({Polar(o, 90, a - w), Polar(o, 252, a), Polar(o, 90, a + w)});
    c.Fill(ray, i % 2 ? Rgba::Hex(0xffe7a0, 0.55f) : Rgba::Hex(0xffc83a, 0.7f), 2);
  }
  for (int i = 0; i < 12; ++i) {
    const float a = i * 2 * kPi / 12;
    // Petals span radius 48 to 188, so the centre disc of radius 62 painted later hides their
    // inner ends.
    const Shape petal = Rotated(Ellipse({o.x + 118, o.y}, {70, 30}), o, a);
    c.Fill(Grow(petal, 3), palette::kGoldDark);
    // The gradient is centred on the flower, not the petal, so it shades all twelve alike without
    // being rotated.
    c.Fill(petal, RadialGradient(o, 190, palette::kGoldLight, palette::kGold));
  }
  c.Fill(Circle(o, 62), palette::kGoldDark);
  c.Fill(Circle(o, 58), RadialGradient({240, 236}, 80, palette::kGoldLight, Rgba::Hex(0xe08a1a)));
  return c;
}

Canvas Lock() {
  Canvas c(128, 128);
  c.Shadow(RoundedRect(24, 54, 104, 116, 12), {0, 3}, 6, 0.45f);
  // The shackle is a full ring; the body painted over it hides the part below y = 54. Half widths
  // of 9 and 6 leave 3 px of ink on both its inner and outer side.
  c.Fill(Ring({kC, 50}, 24, 9), palette::kInk);
  c.Fill(Ring({kC, 50}, 24, 6), Metal(20, 80, palette::kSilver));
  Part(c, RoundedRect(24, 54, 104, 116, 12), palette::kGold, 4);
  c.Fill(Union(Circle({kC, 78}, 9), Polygon({{58, 80}, {70, 80}, {74, 100}, {54, 100}})), palette::kInk);
  return c;
}

Canvas Check() {
  Canvas c(128, 128);
  c.Shadow(Circle({kC, kC}, 54), {0, 3}, 6, 0.45f);
  c.Fill(Circle({kC, kC}, 56), palette::kInk);
  c.Fill(Circle({kC, kC}, 52), VerticalGradient(12, Rgba::Hex(0x5fd06a), 116, Rgba::Hex(0x1a7a2a)));
  // Both strokes share the point (56, 86), where their round ends form the corner of the tick.
  c.Fill(Union(Capsule({36, 66}, {56, 86}, 9), Capsule({56, 86}, {94, 44}, 9)), palette::kWhite);
  return c;
}

using SymbolIcon = std::pair<std::string, std::function<Shape()>>;

// Pairs a name, which becomes the end of the asset path, with a function that builds the
// silhouette when asked. Shapes must leave room for the 5 px outline that Symbol adds: the trolley
// handle of Store starts at x = 5, so its outline just reaches the canvas edge. In MusicOff the
// slash is grown by 6 before it is cut from the note, which leaves a gap on both sides of the
// stroke.
std::vector<SymbolIcon> Symbols() {
  return {
      {"Pause", [] { return Union(RoundedRect(34, 26, 56, 102, 6), RoundedRect(72, 26, 94, 102, 6)); }},
      {"Play", [] { return Grow(Polygon({{42, 28}, {98, 64}, {42, 100}}), 4); }},
      {"Back", [] { return Union(Polygon({{20, 64}, {58, 28}, {58, 100}}), RoundedRect(52, 50, 104, 78, 6)); }},
      {"Close", [] { return Cross({kC, kC}, 30, 10); }},
      {"Settings", [] { return Gear({kC, kC}, 48); }},
      {"Music", [] { return Note(); }},
      {"MusicOff", [] { return Union(Subtract(Note(), Grow(Slash(), 6)), Slash()); }},
      {"Sound", [] { return Union({Speaker(), Arc({60, 64}, 22, 5, 66), Arc({60, 64}, 40, 5, 66)}); }},
      {"SoundOff", [] { return Union(Speaker(), Cross({92, 64}, 14, 6)); }},
      {"Store", [] {
         return Union({Polygon({{26, 40}, {106, 40}, {96, 80}, {38, 80}}), Capsule({10, 26}, {26, 26}, 5),
                       Capsule({26, 26}, {40, 84}, 5), Capsule({40, 86}, {98, 86}, 5), Circle({46, 104}, 10),
                       Circle({90, 104}, 10)});
       }},
      {"Trophy", [] {
         // Clipping the circle at y = 20 leaves a bowl that reaches down to y = 64; the rim then
         // covers the flat cut.
         const Shape cup = Union(Intersect(Circle({kC, 24}, 40), RoundedRect(24, 20, 104, 70, 0)),
                                 RoundedRect(28, 16, 100, 30, 4));
         // The handles are whole rings, the right one mirrored about x = 64; their inner halves
         // merge into the cup.
         return Union({cup, Arc({26, 38}, 14, 5, -30), Mirrored(Arc({26, 38}, 14, 5, -30), kC),
                       RoundedRect(56, 60, 72, 90, 3), RoundedRect(36, 88, 92, 110, 6)});
       }},
      {"Gift", [] {
         const Shape box = Union(RoundedRect(22, 56, 106, 110, 6), RoundedRect(16, 40, 112, 58, 5));
         const Shape bow = Union(Rotated(Ellipse({48, 30}, {18, 10}), {48, 30}, 0.5f),
                                 Rotated(Ellipse({80, 30}, {18, 10}), {80, 30}, -0.5f));
         // Cuts a 12 px ribbon down the box and a 2 px slit under the lid, both longer than the
         // box so that no sliver is left at the ends.
         return Union(Subtract(box, Union(RoundedRect(58, 36, 70, 114, 0), RoundedRect(12, 57, 116, 59, 0))), bow);
       }},
      {"House", [] {
         // The door runs to y = 110, past the wall's foot at 108, so it opens at the bottom.
         return Union(Subtract(RoundedRect(30, 56, 98, 108, 4), RoundedRect(54, 74, 74, 110, 3)),
                      Grow(Polygon({{kC, 18}, {110, 60}, {18, 60}}), 3));
       }},
      {"Ad", [] {
         return Union(Subtract(RoundedRect(14, 26, 114, 96, 10), Polygon({{52, 42}, {84, 61}, {52, 80}})),
                      RoundedRect(44, 100, 84, 110, 4));
       }},
      {"Star", [] { return Grow(RegularStar({kC, 68}, 5, 50, 21), 3); }},
      {"MoreGames", [] {
         return Union({RoundedRect(22, 22, 58, 58, 8), RoundedRect(70, 22, 106, 58, 8), RoundedRect(22, 70, 58, 106, 8),
                       RoundedRect(70, 70, 106, 106, 8)});
       }},
      {"Shuffle", [] {
         const Shape die = Rotated(RoundedRect(34, 34, 94, 94, 12), {kC, kC}, 0.35f);
         // Pips turn about the die's centre by the die's own angle, which keeps them on its
         // diagonal; the middle one needs no turn.
         return Subtract(die, Union({Circle({kC, kC}, 6), Rotated(Circle({46, 46}, 6), {kC, kC}, 0.35f),
                                     Rotated(Circle({82, 82}, 6), {kC, kC}, 0.35f)}));
       }},
      {"Instant", [] { return Polygon({{74, 10}, {28, 72}, {60, 72}, {50, 118}, {100, 52}, {68, 52}}); }},
      {"Info", [] { return Subtract(Circle({kC, kC}, 50), Union(RoundedRect(57, 54, 71, 96, 4), Circle({kC, 38}, 8))); }},
      {"Leaderboard", [] {
         return Union({RoundedRect(18, 60, 46, 108, 4), RoundedRect(50, 30, 78, 108, 4), RoundedRect(82, 76, 110, 108, 4)});
       }},
      {"Plus", [] { return Union(Capsule({kC, 26}, {kC, 102}, 10), Capsule({26, kC}, {102, kC}, 10)); }},
      {"Minus", [] { return Capsule({26, kC}, {102, kC}, 10); }},
      {"Unlimited", [] { return Infinity({kC, kC}, 48, 9); }},
  };
}

}  // namespace

// The fonts parameter is unnamed because none of these pictures carries lettering.
void MakeIconArt(Catalog& catalog, const Fonts&) {
  const std::string section = "Icons";
  catalog.AddImage(section, "Icons/Coin", Coin(), "coin");
  catalog.AddImage(section, "Icons/Gold", GoldBars(), "gold (stack of bars), the gold counter");
  catalog.AddImage(section, "Icons/Hand", Hand(), "tapping hand, the tap hint");
  catalog.AddImage(section, "Icons/Badge", Badge(), "badge dot with an exclamation mark (reward waiting)");
  catalog.AddImage(section, "Icons/Lock", Lock(), "padlock (item or board not owned)");
  catalog.AddImage(section, "Icons/Check", Check(), "tick in a green disc (owned)");
  for (const auto& [name, make] : Symbols()) {
    // A fresh canvas per symbol keeps one icon's paint out of the next.
    Canvas c(128, 128);
    Symbol(c, make());
    catalog.AddImage(section, "Icons/" + name, c, "white symbol for a round button: " + name);
  }
  catalog.AddImage("Decorations", "Sprites/Decor/Flower", Flower(), "golden sunburst flower that spins behind a win");
}

}  // namespace assetgen
