/*
 * Draws one slot picture for each number from 0 to 7 and adds it to the catalog; 7 gets stars and
 * a gilded digit. Each picture is painted from back to front, so the order of the fills decides
 * what stays visible.
 */
#include <cmath>
#include <string>
#include <vector>

#include "tools/assetgen/Art.h"
#include "tools/assetgen/Palette.h"

namespace assetgen {

void MakeRollArt(Catalog& catalog, const Fonts& fonts) {
  // One ink per number, so the list must be as long as the loop below.
  const std::vector<Rgba> inks{Rgba::Hex(0x2a5fc4), Rgba::Hex(0x1b8a45), Rgba::Hex(0xd06a00), Rgba::Hex(0x7d3aa8),
                               Rgba::Hex(0x0f7f86), Rgba::Hex(0xa8326e), Rgba::Hex(0x5b6b12), Rgba::Hex(0xd10f1f)};
  for (int n = 0; n < 8; ++n) {
    Canvas c(256, 256);
    const bool jackpot = n == 7;
    const Shape tile = RoundedRect(6, 6, 250, 250, 36);
    c.Shadow(tile, {0, 4}, 8, 0.45f);
    c.Fill(tile, Metal(6, 250, palette::kGold));
    c.Fill(RoundedRect(17, 17, 239, 239, 27), palette::kGoldDark);
    c.Fill(RoundedRect(20, 20, 236, 236, 24), [](Vec2 p) {
      // A reel is a drum: lighter across its middle.
      const float t = (p.y - 20) / 216.f;
      // The factor is 0 at the window's top and bottom edges and largest halfway down.
      return Mix(Rgba::Hex(0xcdb894), palette::kCream, 1 - std::abs(2 * t - 1) * 1.1f + 0.1f);
    });
    if (jackpot) {
      for (Vec2 p : {Vec2{58, 60}, Vec2{200, 66}, Vec2{62, 196}, Vec2{196, 198}}) {
        c.Fill(RegularStar(p, 4, 20, 5), palette::kGold);
      }
    }
    const Shape digit = fonts.serif.Text(std::to_string(n), {128, 128}, 150, 12);
    c.Shadow(digit, {3, 5}, 6, 0.4f);
    // Wider copies go underneath: on the jackpot tile, 4 units of light gold show around the
    // digit, then 3 of dark gold.
    c.Fill(Grow(digit, 7), jackpot ? palette::kGoldDark : palette::kInk);
    if (jackpot) c.Fill(Grow(digit, 4), palette::kGoldLight);
    c.Fill(digit, VerticalGradient(50, Lighten(inks[n], 0.25f), 206, Darken(inks[n], 0.2f)));
    catalog.AddImage("Roll game", "Sprites/Roll/Number" + std::to_string(n), c,
                     "roll slot picture of the number " + std::to_string(n) + (jackpot ? " (the jackpot number)" : ""));
  }
}

}  // namespace assetgen
