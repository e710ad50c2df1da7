/*
 * Draws the store's icons from plain shapes and hands each finished canvas to the catalog under a
 * path built from its name. Upgrade icons come from one function that takes a metal and a tier,
 * while property items come from a table of names and drawing functions, each run on its own blank
 * canvas. Coordinates are pixels on a square of `kSize`, with y growing downwards. Shapes are
 * painted back to front, so the order of the calls inside a drawing decides what covers what.
 */
#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/Art.h"
#include "tools/assetgen/IconKit.h"

namespace assetgen {

namespace {

// The coordinates below are written out for 192 pixels and do not scale with this constant; a
// change here alone would crop the drawings or leave them in a corner.
constexpr int kSize = 192;
using Drawer = std::function<void(Canvas&)>;

Shape R(float x0, float y0, float x1, float y1, float r = 6) { return RoundedRect(x0, y0, x1, y1, r); }

// A money bag in the board's metal, with an arrow up (the pot grows) and one to three stars (tier).
Canvas UpgradeIcon(Rgba metal, int tier) {
  Canvas c(kSize, kSize);
  FloorShadow(c, 96, 172, 62);
  // One union rather than two parts, so that the round belly and the sloping shoulders are drawn
  // as a single silhouette with no seam where they overlap.
  const Shape bag = Union({Circle({96, 118}, 56), Polygon({{70, 76}, {122, 76}, {134, 100}, {58, 100}})});
  Part(c, bag, metal, 4);
  Part(c, Polygon({{72, 46}, {84, 60}, {96, 44}, {108, 60}, {120, 46}, {114, 74}, {78, 74}}), metal, 4);
  // The tie comes after the bag and its ruffle because it hides the joint between them, around y =
  // 70 to 76.
  Part(c, R(70, 68, 122, 80, 6), Darken(metal, 0.35f), 3);
  const Shape arrow = Union(Polygon({{96, 88}, {124, 118}, {108, 118}, {108, 146}, {84, 146}, {84, 118}, {68, 118}}),
                            Circle({96, 88}, 1));
  // The grown copy goes first and the arrow covers its middle, which leaves a 3 pixel ink rim. The
  // stars below get their rim the same way.
  c.Fill(Grow(arrow, 3), palette::kInk);
  c.Fill(arrow, VerticalGradient(88, Rgba::Hex(0x9cff7a), 146, Rgba::Hex(0x2a9a2a)));
  for (int i = 0; i < tier; ++i) {
    // Centres the row on x = 96 with 40 pixels between stars: tier 1 gives 96, tier 2 gives 76 and
    // 116, tier 3 gives 56, 96 and 136. Five stars would start at x = 16, where a radius of 17
    // plus the rim passes the edge of the canvas.
    const float x = 96 + (i - (tier - 1) / 2.f) * 40;
    const Shape star = RegularStar({x, 26}, 5, 17, 7.5f);
    c.Fill(Grow(star, 3), palette::kInk);
    // The gradient spans the star's own height, 26 - 17 = 9 to 26 + 17 = 43, so it has to move
    // along if the centre or the radius changes.
    c.Fill(star, VerticalGradient(9, palette::kGoldLight, 43, palette::kGold));
  }
  return c;
}

// Each name ends up in the image path as well as in the description, so renaming an item moves its
// file. The lambdas capture by value because they run after this function has returned, when
// `wood`, `fabric` and `metal` no longer exist.
std::vector<std::pair<std::string, Drawer>> PropertyItems() {
  const Rgba wood = palette::kWoodLight, fabric = Rgba::Hex(0xc0392b), metal = palette::kSilver;
  return {
      {"Sofa", [=](Canvas& c) {
         FloorShadow(c, 96, 150, 80);
         Part(c, R(28, 60, 164, 118, 18), fabric);
         Part(c, R(36, 104, 156, 136, 10), Lighten(fabric, 0.1f));
         // The arms follow the back and the seat so that they overlap the ends of both.
         Part(c, R(16, 86, 46, 142, 12), Darken(fabric, 0.1f));
         Part(c, R(146, 86, 176, 142, 12), Darken(fabric, 0.1f));
         Part(c, R(24, 140, 34, 156, 2), palette::kWoodDark);
         Part(c, R(158, 140, 168, 156, 2), palette::kWoodDark);
       }},
      {"Armchair", [=](Canvas& c) {
         const Rgba teal = Rgba::Hex(0x1f8a8a);
         FloorShadow(c, 96, 160, 60);
         Part(c, R(52, 36, 140, 120, 24), teal);
         Part(c, R(58, 108, 134, 140, 10), Lighten(teal, 0.1f));
         Part(c, R(34, 84, 64, 150, 12), Darken(teal, 0.1f));
         Part(c, R(128, 84, 158, 150, 12), Darken(teal, 0.1f));
         Part(c, R(44, 148, 54, 166, 2), palette::kWoodDark);
         Part(c, R(138, 148, 148, 166, 2), palette::kWoodDark);
       }},
      {"Table", [=](Canvas& c) {
         FloorShadow(c, 96, 168, 70);
         Part(c, R(40, 96, 52, 166, 3), wood);
         Part(c, R(140, 96, 152, 166, 3), wood);
         Part(c, R(20, 84, 172, 102, 5), wood);
         Part(c, Polygon({{80, 84}, {112, 84}, {118, 52}, {104, 40}, {88, 40}, {74, 52}}), Rgba::Hex(0x3b7dd8));
         Part(c, Circle({82, 30}, 10), Rgba::Hex(0xff6fa8), 2);
         Part(c, Circle({108, 28}, 10), Rgba::Hex(0xffd040), 2);
       }},
      {"Lamp", [=](Canvas& c) {
         FloorShadow(c, 96, 170, 44);
         // The glow fades to zero alpha at radius 70, the same as the circle that carries it, so
         // no edge shows. It is painted before the stand and the shade to stay behind them.
         c.Fill(Circle({96, 56}, 70), RadialGradient({96, 56}, 70, Rgba::Hex(0xfff2a0, 0.6f), Rgba::Hex(0xfff2a0, 0)));
         Part(c, R(90, 80, 102, 158, 3), metal);
         Part(c, R(60, 154, 132, 170, 6), Darken(metal, 0.2f));
         Part(c, Polygon({{62, 90}, {130, 90}, {116, 24}, {76, 24}}), Rgba::Hex(0xf6d27a));
       }},
      {"Television", [=](Canvas& c) {
         FloorShadow(c, 96, 168, 60);
         Part(c, Polygon({{70, 140}, {122, 140}, {134, 164}, {58, 164}}), Rgba::Hex(0x444444));
         Part(c, R(14, 30, 178, 140, 10), Rgba::Hex(0x2b2b2b));
         c.Fill(R(24, 40, 168, 130, 4), VerticalGradient(40, Rgba::Hex(0x5fc0ff), 130, Rgba::Hex(0x1f4f9a)));
         // The hills and the sun stay within the screen's 24 to 168 by 40 to 130 by their
         // coordinates alone; nothing clips them.
         c.Fill(Polygon({{30, 120}, {80, 70}, {110, 100}, {130, 84}, {164, 120}}), Rgba::Hex(0x2f8a3a));
         c.Fill(Circle({140, 62}, 10), Rgba::Hex(0xfff0a0));
       }},
      {"Bed", [=](Canvas& c) {
         FloorShadow(c, 96, 160, 84);
         Part(c, R(14, 46, 44, 160, 8), wood);
         Part(c, R(30, 96, 178, 140, 10), palette::kCream);
         Part(c, R(40, 82, 86, 104, 10), palette::kWhite);
         // The blanket starts at x = 84, just short of the pillow's right end at 86, and is
         // painted over the mattress.
         Part(c, R(84, 92, 180, 134, 10), Rgba::Hex(0x3b6fd8));
         Part(c, R(166, 100, 180, 160, 4), wood);
       }},
      {"Plant", [=](Canvas& c) {
         FloorShadow(c, 96, 172, 44);
         const Rgba leaf = Rgba::Hex(0x2f9a3a);
         // Five copies of one upright leaf, turned by up to 1 radian either way about {96, 112},
         // the level of the pot's top edge. Only the middle one, at exactly 0, is lighter. The pot
         // and its rim are painted afterwards and cover the point where the leaves meet.
         for (float a : {-1.0f, -0.5f, 0.f, 0.5f, 1.0f}) {
           Part(c, Rotated(Ellipse({96, 62}, {14, 44}), {96, 112}, a), a == 0 ? Lighten(leaf, 0.1f) : leaf);
         }
         Part(c, Polygon({{62, 112}, {130, 112}, {120, 170}, {72, 170}}), Rgba::Hex(0xc8643a));
         Part(c, R(56, 106, 136, 122, 4), Rgba::Hex(0xd8744a));
       }},
      {"Painting", [=](Canvas& c) {
         Part(c, R(18, 30, 174, 160, 4), palette::kGold);
         c.Fill(R(34, 46, 158, 144, 2), VerticalGradient(46, Rgba::Hex(0x8fd0ff), 144, Rgba::Hex(0xfff0c0)));
         c.Fill(Polygon({{34, 144}, {80, 76}, {112, 118}, {130, 98}, {158, 144}}), Rgba::Hex(0x5a8a4a));
         c.Fill(Polygon({{80, 76}, {92, 94}, {68, 94}}), palette::kWhite);
         c.Fill(Circle({132, 66}, 12), Rgba::Hex(0xffc040));
         // Painted last so that the dark line covers the edges of the sky and the hills where they
         // meet the frame.
         c.Fill(Outline(R(34, 46, 158, 144, 2), 2), palette::kGoldDark);
       }},
      {"Rug", [=](Canvas& c) {
         // The fringe is 14 threads, x = 30 to 160, running the full height from y = 40 to 152.
         // The rug covers y = 50 to 142, so just the ends stick out.
         for (float x = 30; x <= 162; x += 10) {
           c.Fill(Capsule({x, 40}, {x, 152}, 2), palette::kCreamDark);
         }
         Part(c, R(24, 50, 168, 142, 6), Rgba::Hex(0xa8322a));
         c.Fill(Outline(R(36, 62, 156, 130, 4), 3), palette::kGold);
         Part(c, Polygon({{96, 70}, {140, 96}, {96, 122}, {52, 96}}), Rgba::Hex(0x1f5fa8), 2);
         c.Fill(Polygon({{96, 84}, {116, 96}, {96, 108}, {76, 96}}), palette::kGoldLight);
       }},
      {"Bookshelf", [=](Canvas& c) {
         FloorShadow(c, 96, 174, 64);
         Part(c, R(34, 16, 158, 174, 4), wood);
         const std::vector<Rgba> books{Rgba::Hex(0xc0392b), Rgba::Hex(0x2a6fdb), Rgba::Hex(0xe0a92e),
                                       Rgba::Hex(0x27ae60), Rgba::Hex(0x8e44ad)};
         for (int shelf = 0; shelf < 3; ++shelf) {
           // Shelf tops fall at y = 26, 76 and 126, each opening 40 high, which leaves 10 pixels
           // of board between them.
           const float y0 = 26 + shelf * 50.f, y1 = y0 + 40;
           c.Fill(R(44, y0, 148, y1, 2), palette::kWoodDark);
           for (int b = 0; b < 5; ++b) {
             // Books stand 19 apart and are 14 wide, so the fifth ends at 138, inside the
             // opening's 148. Their tops sit 4, 9 or 14 below the shelf's top; adding `shelf`
             // shifts that pattern from row to row.
             const float x = 48 + b * 19.f, top = y0 + ((b + shelf) % 3) * 5.f + 4;
             // Moving the colours on by two for each shelf keeps the rows from lining up: the
             // second starts with the third colour, the last with the fifth.
             Part(c, R(x, top, x + 14, y1, 2), books[(b + shelf * 2) % 5], 1.5f);
           }
         }
       }},
      {"Piano", [=](Canvas& c) {
         FloorShadow(c, 96, 170, 76);
         Part(c, R(22, 30, 170, 120, 8), Rgba::Hex(0x1e1a1c));
         Part(c, R(22, 116, 170, 138, 3), Rgba::Hex(0x2a2527));
         c.Fill(R(30, 120, 162, 136, 1), palette::kWhite);
         // Grey lines every 11 pixels split the 132 pixel keyboard into 12 white keys.
         for (int k = 0; k < 12; ++k) c.Fill(R(30 + k * 11.f, 120, 31 + k * 11.f, 136, 0), Rgba::Hex(0x888888));
         // Each black key is 7 wide and centred on the line with the same k, at 30.5 + 11k.
         // Leaving out 3, 7 and 10 produces the groups of two and three seen on a real keyboard.
         for (int k : {1, 2, 4, 5, 6, 8, 9, 11}) c.Fill(R(27 + k * 11.f, 120, 34 + k * 11.f, 130, 1), palette::kInk);
         Part(c, R(30, 136, 40, 166, 2), Rgba::Hex(0x2a2527));
         Part(c, R(152, 136, 162, 166, 2), Rgba::Hex(0x2a2527));
         c.Fill(R(60, 48, 132, 74, 3), Rgba::Hex(0xf2e6c8));
       }},
      {"Chandelier", [=](Canvas& c) {
         Part(c, R(93, 6, 99, 50, 2), palette::kGold, 2);
         Part(c, Ellipse({96, 100}, {72, 16}), palette::kGold);
         Part(c, Circle({96, 70}, 22), palette::kGold);
         // Five candles 30 apart, symmetrical about x = 96. Each flame ends at y = 59, just above
         // its candle, and each crystal starts at 114, just inside the ring's lowest point at 116.
         for (float x : {36.f, 66.f, 96.f, 126.f, 156.f}) {
           Part(c, R(x - 5, 60, x + 5, 92, 2), palette::kCream, 2);
           c.Fill(Ellipse({x, 50}, {5, 9}), Rgba::Hex(0xffc040));
           Part(c, Polygon({{x, 114}, {x + 7, 128}, {x, 146}, {x - 7, 128}}), Rgba::Hex(0xbfe8ff), 2);
         }
       }},
      {"Aquarium", [=](Canvas& c) {
         FloorShadow(c, 96, 166, 80);
         Part(c, R(16, 36, 176, 160, 8), Rgba::Hex(0x9ad8ff));
         c.Fill(R(22, 56, 170, 154, 4), VerticalGradient(56, Rgba::Hex(0x4fb8f0), 154, Rgba::Hex(0x1f5fa8)));
         c.Fill(R(22, 136, 170, 154, 4), Rgba::Hex(0xe8d08a));
         // The tail begins at x = 106, inside the body's right end at 110, so the union has no gap
         // and the fish faces left.
         Part(c, Union(Ellipse({84, 92}, {26, 15}), Polygon({{106, 92}, {126, 76}, {126, 108}})), Rgba::Hex(0xff8a20), 2);
         c.Fill(Circle({72, 88}, 4), palette::kInk);
         for (Vec2 b : {Vec2{140, 70}, Vec2{148, 90}, Vec2{136, 110}}) c.Fill(Ring(b, 5, 1.5f), palette::kWhite);
         // Turned about its foot at {44, 150} and not its centre, so the weed leans while its root
         // stays in the sand.
         Part(c, Rotated(Ellipse({44, 130}, {6, 22}), {44, 150}, 0.2f), Rgba::Hex(0x2f9a3a), 2);
       }},
      {"Clock", [=](Canvas& c) {
         FloorShadow(c, 96, 176, 40);
         Part(c, R(60, 14, 132, 176, 8), wood);
         Part(c, Circle({96, 52}, 28), palette::kCream);
         c.Fill(Capsule({96, 52}, {96, 32}, 2.5f), palette::kInk);
         c.Fill(Capsule({96, 52}, {110, 58}, 2.5f), palette::kInk);
         c.Fill(R(74, 92, 118, 166, 4), palette::kWoodDark);
         // The rod is painted before the bob, which hides its lower end.
         c.Fill(Capsule({96, 96}, {102, 140}, 2), palette::kGold);
         Part(c, Circle({102, 144}, 9), palette::kGold, 2);
       }},
      {"Car", [=](Canvas& c) {
         FloorShadow(c, 96, 150, 84);
         const Rgba paint = Rgba::Hex(0xd8202a);
         Part(c, Polygon({{50, 96}, {70, 60}, {124, 60}, {148, 96}}), paint);
         c.Fill(Polygon({{62, 94}, {76, 68}, {94, 68}, {94, 94}}), Rgba::Hex(0xa8e0ff));
         c.Fill(Polygon({{100, 94}, {100, 68}, {120, 68}, {138, 94}}), Rgba::Hex(0xa8e0ff));
         Part(c, R(12, 92, 180, 132, 16), paint);
         c.Fill(R(160, 100, 176, 110, 3), Rgba::Hex(0xfff0a0));
         for (float x : {50.f, 144.f}) {
           Part(c, Circle({x, 132}, 18), Rgba::Hex(0x2a2a2a));
           Part(c, Circle({x, 132}, 8), metal, 2);
         }
       }},
      {"Yacht", [=](Canvas& c) {
         Part(c, Polygon({{98, 20}, {98, 110}, {150, 110}}), palette::kWhite);
         Part(c, Polygon({{90, 34}, {90, 110}, {48, 110}}), palette::kCream);
         Part(c, R(92, 16, 98, 116, 2), palette::kWoodDark, 2);
         Part(c, Polygon({{14, 112}, {180, 112}, {156, 146}, {36, 146}}), palette::kWhite);
         c.Fill(R(30, 124, 164, 130, 2), Rgba::Hex(0x1f5fa8));
         // Cutting circles of radius 14, set 48 apart, out of the strip's top edge leaves crests
         // 20 pixels wide between the troughs.
         c.Fill(Subtract(R(0, 150, 192, 180, 0), Union({Circle({24, 150}, 14), Circle({72, 150}, 14),
                                                        Circle({120, 150}, 14), Circle({168, 150}, 14)})),
                Rgba::Hex(0x2a8ad8));
       }},
      {"Jet", [=](Canvas& c) {
         const Rgba body = Rgba::Hex(0xe8ecf0);
         // The far wing and tail fin come before the fuselage, which covers their roots; the near
         // wing comes after it and lies on top.
         Part(c, Polygon({{86, 92}, {120, 92}, {60, 168}, {40, 168}}), Darken(body, 0.1f));
         Part(c, Polygon({{30, 94}, {52, 94}, {34, 56}, {20, 56}}), Darken(body, 0.1f));
         Part(c, Union(R(14, 82, 160, 110, 14), Ellipse({160, 96}, {24, 14})), body);
         Part(c, Polygon({{86, 100}, {120, 100}, {66, 30}, {46, 30}}), body);
         for (float x = 60; x <= 140; x += 16) c.Fill(Circle({x, 92}, 4), Rgba::Hex(0x2a6fdb));
         c.Fill(Polygon({{164, 88}, {178, 92}, {172, 98}, {160, 96}}), Rgba::Hex(0x2a6fdb));
         c.Fill(R(14, 100, 150, 104, 2), palette::kGold);
       }},
  };
}

}  // namespace

// Adds 12 upgrade icons, four metals by three tiers, and then one image for each property item.
// The font argument is unnamed because nothing here draws text.
void MakeStoreArt(Catalog& catalog, const Fonts&) {
  const std::vector<std::pair<std::string, Rgba>> metals{
      {"Bronze", palette::kBronze}, {"Silver", palette::kSilver}, {"Gold", palette::kGold}, {"Premium", Rgba::Hex(0x8e2a6a)}};
  for (const auto& [name, metal] : metals) {
    for (int tier = 1; tier <= 3; ++tier) {
      catalog.AddImage("Store", "Icons/Store/Upgrade_" + name + "_" + std::to_string(tier), UpgradeIcon(metal, tier),
                       name + " board pot upgrade, tier " + std::to_string(tier) + " (money bag, arrow up, " +
                           std::to_string(tier) + " star" + (tier > 1 ? "s" : "") + ")");
    }
  }
  for (const auto& [name, draw] : PropertyItems()) {
    // A new canvas for each item, so that no drawing shows through in the next.
    Canvas c(kSize, kSize);
    draw(c);
    catalog.AddImage("Store", "Icons/Store/" + name, c, "property item: " + name);
  }
}

}  // namespace assetgen
