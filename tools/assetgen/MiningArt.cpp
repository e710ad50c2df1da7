/*
 * Paints the mining scene: nugget, soil clods, dust puff, ground strip and backdrop. Irregular
 * outlines come from Lump, which bends a circle with noise, while the ground and hills are shapes
 * given directly as a height curve minus y, negative below the curve and so inside. Random details
 * use generators with chosen seeds, and MakeMiningArt adds the finished canvases to the catalogue.
 */
#include <cmath>
#include <string>
#include <vector>

#include "tools/assetgen/Art.h"
#include "tools/assetgen/Noise.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/Rng.h"

namespace assetgen {

namespace {

// A lumpy outline around `centre`: a circle whose radius wanders with noise.
std::vector<Vec2> Lump(Vec2 centre, float radius, float roughness, std::uint32_t seed, float squash = 1) {
  std::vector<Vec2> v;
  for (int i = 0; i < 72; ++i) {
    const float a = 2 * kPi * i / 72;
    // Sampling the noise around a circle makes the last point meet the first without a step. The
    // offset of 5 keeps the coordinates positive, between 3.4 and 6.6.
    const float n = ValueNoise(std::cos(a) * 1.6f + 5, std::sin(a) * 1.6f + 5, seed) - 0.5f;
    // With noise from 0 to 1, a radius of 46 and roughness of 0.55 wander between about 33 and 59.
    const float r = radius * (1 + roughness * n);
    v.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a) * squash});
  }
  return v;
}

Canvas Nugget() {
  Canvas c(128, 128);
  const Shape body = Polygon(Lump({64, 68}, 46, 0.55f, 5, 0.8f));
  c.Shadow(body, {2, 4}, 6, 0.45f);
  c.Fill(Grow(body, 2), Rgba::Hex(0x6a4208));
  c.Fill(body, RadialGradient({52, 52}, 70, Rgba::Hex(0xffe58a), Rgba::Hex(0xc07d0e)));
  Rng rng(3);
  for (int i = 0; i < 6; ++i) {
    const Vec2 p{rng.Range(38, 90), rng.Range(48, 90)};
    // Dents are clipped to the body so that they cannot spill past its outline.
    c.Fill(Intersect(Polygon(Lump(p, rng.Range(7, 12), 0.8f, 20 + i)), body), Rgba::Hex(0x9a5a06, 0.55f), 2);
  }
  c.Fill(Ellipse({50, 50}, {13, 7}), Rgba{1, 1, 1, 0.75f}, 4);
  c.Fill(Circle({76, 44}, 4), Rgba{1, 1, 1, 0.8f}, 2);
  c.Fill(RegularStar({86, 38}, 4, 12, 2.5f), Rgba{1, 1, 1, 0.95f});
  return c;
}

Canvas SoilClod(std::uint32_t seed) {
  Canvas c(64, 64);
  Rng rng(seed);
  for (int i = 0; i < 3; ++i) {
    const Vec2 p{rng.Range(22, 42), rng.Range(22, 42)};
    // Multiplying by 7 keeps the lump seeds of different clods apart: seed 1 uses 7 to 9, seed 2
    // uses 14 to 16.
    const Shape clod = Polygon(Lump(p, rng.Range(9, 15), 0.7f, seed * 7 + i));
    c.Fill(Grow(clod, 1.5f), Rgba::Hex(0x2e1a0c));
    c.Fill(clod, RadialGradient(p - Vec2{4, 5}, 18, Rgba::Hex(0x9a6a3e), Rgba::Hex(0x5a3719)));
  }
  for (int i = 0; i < 5; ++i) c.Fill(Circle({rng.Range(18, 46), rng.Range(18, 46)}, 1.6f), Rgba::Hex(0x3a2310, 0.8f));
  return c;
}

Canvas Dust() {
  Canvas c(64, 64);
  // Opacity fades to zero at radius 30, the circle's own edge, so no rim shows.
  c.Fill(Circle({32, 32}, 30), RadialGradient({32, 32}, 30, Rgba::Hex(0xb08a60, 0.85f), Rgba::Hex(0x8a6a48, 0)), 1);
  return c;
}

// Tiles left to right: every wave has a whole number of periods across the width.
Canvas Ground() {
  const int w = 1024, h = 256;
  Canvas c(w, h);
  auto surface = [](float x) {
    // The waves have 3 and 11 periods across 1024 px, and the height stays between y = 34 and 54.
    return 44 + 7 * std::sin(x / 1024 * 2 * kPi * 3) + 3 * std::sin(x / 1024 * 2 * kPi * 11 + 1);
  };
  const Shape soil{[=](Vec2 p) { return surface(p.x) - p.y; }, {0, 0, float(w), float(h)}};
  c.Fill(soil, [](Vec2 p) {
    // The final 16 matches the strip's width in noise cells, 1024 / 64.
    const float n = Fractal(p.x / 64, p.y / 64, 41, 3, 16);
    const float layer = 0.5f + 0.5f * std::sin(p.y / 18 + n * 3);
    return Mix(Mix(Rgba::Hex(0x8a5a32), Rgba::Hex(0x5e3a1e), std::min(1.f, (p.y - 40) / 210)),
               Rgba::Hex(0x4a2c14), 0.25f * layer + 0.2f * n);
  });
  Rng rng(9);
  for (int i = 0; i < 60; ++i) {
    const Vec2 p{rng.Range(0, float(w)), rng.Range(80, 246)};
    const float r = rng.Range(4, 11);
    const Rgba stone = Mix(Rgba::Hex(0x9a9088), Rgba::Hex(0x6e645a), rng.Unit());
    // Drawing a pebble one width to either side carries it across the seam: one at x = 1020
    // reaching to 1033 also appears at -4, reaching to 9.
    for (float dx : {-float(w), 0.f, float(w)}) {
      const Shape pebble = Ellipse({p.x + dx, p.y}, {r * 1.3f, r});
      c.Fill(Grow(pebble, 1.5f), Rgba::Hex(0x2e1a0c, 0.8f));
      c.Fill(pebble, RadialGradient({p.x + dx - r * 0.4f, p.y - r * 0.4f}, r * 2, Lighten(stone, 0.3f), stone));
    }
  }
  // A band from 5 px above the surface to 13 px below it; its lowest point, 54 + 13 = 67, fits the
  // 80 px box.
  const Shape grass{[=](Vec2 p) { return std::abs(p.y - surface(p.x) - 4) - 9; }, {0, 0, float(w), 80}};
  c.Fill(grass, VerticalGradient(30, Rgba::Hex(0x8bd04a), 60, Rgba::Hex(0x3f8a2a)));
  for (int i = 0; i < 256; ++i) {
    // Blades stand 4 px apart, so 256 of them fill the 1024 px width, rooted 2 px above the
    // surface and inside the grass band.
    const float x = i * 4.f + 2, base = surface(x) - 2, tall = 8 + 6 * ValueNoise(i * 0.7f, 3, 77);
    c.Fill(Capsule({x, base}, {x + 1.5f, base - tall}, 1.3f), Rgba::Hex(0x6fba3a));
  }
  return c;
}

Canvas Backdrop() {
  const int w = 1024, h = 576;
  Canvas c(w, h, palette::kWhite);
  c.Fill(RoundedRect(0, 0, w, h, 0), VerticalGradient(0, Rgba::Hex(0x6fb6e8), float(h), Rgba::Hex(0xffe2b0)));
  c.Fill(Circle({800, 150}, 110), RadialGradient({800, 150}, 110, Rgba::Hex(0xfff6d0, 0.9f), Rgba::Hex(0xfff6d0, 0)), 1);
  c.Fill(Circle({800, 150}, 46), Rgba::Hex(0xfff2b8));
  auto hills = [&](float base, float amp, int waves, float phase, Rgba colour) {
    const Shape s{[=](Vec2 p) {
                    // The weights 0.6 and 0.4 add up to 1, so the crest stays within amp of base.
                    const float top = base - amp * (0.6f * std::sin(p.x / w * 2 * kPi * waves + phase) +
                                                    0.4f * std::sin(p.x / w * 2 * kPi * (waves * 2 + 1) + phase * 2));
                    return top - p.y;
                  },
                  {0, 0, float(w), float(h)}};
    c.Fill(s, colour);
  };
  // Ranges go from far to near, each lower one covering the foot of the one behind.
  hills(380, 60, 2, 0.5f, Rgba::Hex(0x9fb8c0));
  hills(440, 50, 3, 1.7f, Rgba::Hex(0x7a9a6a));
  hills(500, 35, 4, 3.1f, Rgba::Hex(0x5e8048));
  return c;
}

}  // namespace

void MakeMiningArt(Catalog& catalog, const Fonts&) {
  catalog.AddImage("Gold mining", "Sprites/Mining/Nugget", Nugget(), "gold nugget (scaled 0.2, 0.4, 0.6 by its size)");
  for (std::uint32_t i = 0; i < 3; ++i) {
    // The seed is i + 1 while the asset name counts from 0, so Soil0 is drawn with seed 1.
    catalog.AddImage("Gold mining", "Sprites/Mining/Soil" + std::to_string(i), SoilClod(i + 1),
                     "soil clod particle, variant " + std::to_string(i));
  }
  catalog.AddImage("Gold mining", "Sprites/Mining/Dust", Dust(), "soft dust puff particle of a dig");
  catalog.AddImage("Gold mining", "Sprites/Mining/Ground", Ground(),
                   "ground strip (grass edge at the top), tiles left to right");
  catalog.AddImage("Gold mining", "Sprites/Mining/Backdrop", Backdrop(), "sky and hills behind the mining scene");
}

}  // namespace assetgen
