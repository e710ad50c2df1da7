/*
 * Draws two images for each chip value, the round face and the strip for the side, and adds them
 * to the catalog with notes on their layout. One table supplies colours and labels, and kStripes
 * sets the number of stripes on face and side alike. The images are 256 px wide, under the
 * catalog's 512 px limit, so they are written as PNG only.
 */
#include <cmath>
#include <string>
#include <vector>

#include "tools/assetgen/Art.h"
#include "tools/assetgen/Palette.h"

namespace assetgen {

namespace {

struct Chip {
  const char* pool;  // the chip pool's name, which is also the texture's name
  const char* label;
  Rgba body, stripe, ink;
};

const std::vector<Chip>& Chips() {
  static const std::vector<Chip> chips{
      {"One", "1", Rgba::Hex(0xeeeeea), Rgba::Hex(0x2456b8), Rgba::Hex(0x1d3f86)},
      {"Five", "5", Rgba::Hex(0xc8141e), palette::kWhite, Rgba::Hex(0x9a0e16)},
      {"Twenty", "20", Rgba::Hex(0x1c8c3a), palette::kWhite, Rgba::Hex(0x11602a)},
      {"Fifty", "50", Rgba::Hex(0x1f5fd0), palette::kWhite, Rgba::Hex(0x163f8e)},
      {"OneHundred", "100", Rgba::Hex(0x22201f), Rgba::Hex(0xe8e2d4), Rgba::Hex(0x22201f)},
      {"FiveHundred", "500", Rgba::Hex(0x6d2a9c), Rgba::Hex(0xf1e6ff), Rgba::Hex(0x4e1b73)},
      {"OneThousand", "1000", Rgba::Hex(0xf0a818), Rgba::Hex(0x5a2e00), Rgba::Hex(0x6a3800)},
  };
  return chips;
}

constexpr int kStripes = 6;

Canvas ChipFace(const Chip& chip, const Fonts& fonts) {
  Canvas c(256, 256);
  const Vec2 o{128, 128};
  c.Fill(Circle(o, 126), Darken(chip.body, 0.35f));
  c.Fill(Circle(o, 123), RadialGradient({104, 96}, 170, Lighten(chip.body, 0.12f), Darken(chip.body, 0.12f)));
  for (int i = 0; i < kStripes; ++i) {
    const float a = i * 2 * kPi / kStripes;
    // The ring from radius 96 to 121 trims the box to the chip's curve. Each box is placed right
    // of the centre and then turned about it, 60 degrees further per stripe.
    const Shape slot = Intersect(Subtract(Circle(o, 121), Circle(o, 96)),
                                 Rotated(RoundedBox({o.x + 110, o.y}, {30, 15}, 2), o, a));
    c.Fill(slot, chip.stripe);
  }
  for (int i = 0; i < 36; ++i) {
    // Dashes start every 10 degrees (0.175 rad) and span 0.09 rad, about 8 px at radius 88, which
    // lies between the label disc and the stripes.
    const float a = i * 2 * kPi / 36 + 0.05f;
    c.Fill(Capsule(Polar(o, 88, a), Polar(o, 88, a + 0.09f), 2.2f), chip.stripe.WithAlpha(0.85f));
  }
  c.Fill(Ring(o, 123, 1.2f), Rgba{0, 0, 0, 0.35f});
  c.Shadow(Circle(o, 72), {0, 2}, 6, 0.35f);
  c.Fill(Circle(o, 74), Rgba::Hex(0xc9a04a));
  c.Fill(Circle(o, 70), RadialGradient({112, 104}, 110, palette::kCream, palette::kCreamDark));
  const std::string label = chip.label;
  // Long labels shrink one pixel at a time until they fit 112 px, which leaves 14 px on each side
  // of the 140 px cream disc.
  float cap = 64;
  while (fonts.condensed.InkWidth(label, cap) > 112) cap -= 1;
  const Shape text = fonts.condensed.Text(label, o, cap);
  c.Fill(Grow(text, 2), palette::kCream);
  c.Fill(text, chip.ink);
  return c;
}

// The chip's rim for the side of its cylinder: u runs once around, the stripes match the face.
Canvas ChipEdge(const Chip& chip) {
  Canvas c(256, 32, chip.body);
  for (int i = 0; i < kStripes; ++i) {
    // The half step keeps stripes off the seam where the strip's ends meet: with a pitch of 42.7
    // px the first covers 11.3 to 31.3 and the last ends at 244.7.
    const float x = (i + 0.5f) * 256.f / kStripes;
    c.Fill(RoundedRect(x - 10, 0, x + 10, 32, 0), chip.stripe);
  }
  c.Fill(RoundedRect(0, 0, 256, 3, 0), Rgba{1, 1, 1, 0.3f});
  c.Fill(RoundedRect(0, 29, 256, 32, 0), Rgba{0, 0, 0, 0.3f});
  return c;
}

}  // namespace

void MakeChipArt(Catalog& catalog, const Fonts& fonts) {
  for (const Chip& chip : Chips()) {
    catalog.AddImage("Chips", std::string("Textures/Chips/") + chip.pool, ChipFace(chip, fonts),
                     std::string("chip face of ") + chip.label + " (round, transparent outside)");
  }
  // A second loop, because README rows keep the order of the calls: this lists all faces first,
  // then all rims.
  for (const Chip& chip : Chips()) {
    catalog.AddImage("Chips", std::string("Textures/Chips/Edge_") + chip.pool, ChipEdge(chip),
                     std::string("rim of the ") + chip.label + " chip, u once around the cylinder");
  }
  catalog.AddNotes(
      "## Chips\n\n"
      "`Textures/Chips/<Pool>` is the top face of the chip of that pool (One 1, Five 5, Twenty 20,\n"
      "Fifty 50, OneHundred 100, FiveHundred 500, OneThousand 1000): a disc of radius 126 px centred in\n"
      "the 256 x 256 image, transparent outside. `Textures/Chips/Edge_<Pool>` wraps once around the\n"
      "side of the chip's cylinder.\n");
}

}  // namespace assetgen
