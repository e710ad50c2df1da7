/*
 * Draws a gold-rimmed token and a die face for each playing colour and gathers the six faces in
 * one atlas. AtlasNotes places the cells by the same i % 3, i / 3 rule as the atlas loop, so the
 * two must change together. At 768 x 512 the atlas also gets a KTX from the catalog; the single
 * images do not.
 */
#include <cstdio>
#include <string>

#include "tools/assetgen/Art.h"
#include "tools/assetgen/ColorGlyph.h"

namespace assetgen {

namespace {

constexpr int kFace = 256;

// A die face: the colour up to a darker rounded edge where the cube's edges are bevelled.
Canvas DieFace(PlayColor colour) {
  Canvas c(kFace, kFace);
  // Unrounded, so that the face fills its whole cell and leaves no transparent corners in the
  // atlas.
  c.Fill(RoundedRect(0, 0, kFace, kFace, 0), Darken(ColorOf(colour), 0.45f));
  c.Fill(RoundedRect(3, 3, kFace - 3, kFace - 3, 30), Darken(ColorOf(colour), 0.2f), 6);
  DrawColorTile(c, colour, {14, 14, kFace - 14, kFace - 14}, 30);
  DrawColorGlyph(c, colour, {kFace / 2.f, kFace / 2.f}, 158);
  return c;
}

std::string AtlasNotes() {
  std::string s =
      "## Die faces\n\n"
      "`Textures/Dice/Face_<Colour>` are single 256 x 256 faces. `Textures/Dice/Atlas` (768 x 512) holds\n"
      "the same six faces in two rows of three, in the order of the colour values; map each face of the\n"
      "die's box mesh onto its cell. The dice read Red on the up side, Green down, White left, Blue\n"
      "right, Pink back and Yellow forward.\n\n"
      "| Colour | Pixels x0, y0 - x1, y1 (top-left origin) | UV u0, v0 - u1, v1 (v up) |\n|---|---|---|\n";
  for (int i = 0; i < 6; ++i) {
    // For i = 4 the cell starts at 256, 256, so u runs from 0.333333 to 0.666667 and v from 0 to
    // 0.5. The divisors 768 and 512 are 3 and 2 times kFace and must follow it.
    const int x0 = (i % 3) * kFace, y0 = (i / 3) * kFace;
    char line[200];
    std::snprintf(line, sizeof line, "| %s | %d, %d - %d, %d | %.6f, %.6f - %.6f, %.6f |\n", NameOf(kPlayColors[i]).c_str(),
                  x0, y0, x0 + kFace, y0 + kFace, x0 / 768.0, 1 - (y0 + kFace) / 512.0, (x0 + kFace) / 768.0,
                  1 - y0 / 512.0);
    s += line;
  }
  return s;
}

}  // namespace

void MakeColorArt(Catalog& catalog, const Fonts&) {
  for (PlayColor colour : kPlayColors) {
    Canvas c(256, 256);
    const Shape token = RoundedRect(8, 8, 248, 248, 46);
    // The shadow's lower edge lies at 252 and fades out over 4 px more, just at the image's
    // border.
    c.Shadow(token, {0, 4}, 8, 0.45f);
    c.Fill(token, Metal(8, 248, palette::kGold));
    c.Fill(Outline(token, 1.5f), palette::kGoldDark);
    DrawColorTile(c, colour, {20, 20, 236, 236}, 36);
    DrawColorGlyph(c, colour, {128, 128}, 150);
    catalog.AddImage("Colours", "Sprites/Colors/" + NameOf(colour), c,
                     NameOf(colour) + " colour token with its glyph (bet entry, history, drawn dice)");
  }
  // Dice images come after all the tokens because the README starts a new heading whenever the
  // section changes.
  Canvas atlas(3 * kFace, 2 * kFace);
  for (int i = 0; i < 6; ++i) {
    const PlayColor colour = kPlayColors[i];
    const Canvas face = DieFace(colour);
    catalog.AddImage("Dice", "Textures/Dice/Face_" + NameOf(colour), face, NameOf(colour) + " die face with its glyph");
    atlas.Draw(face, i % 3 * kFace, i / 3 * kFace);
  }
  catalog.AddImage("Dice", "Textures/Dice/Atlas", atlas, "all six die faces, layout below");
  catalog.AddNotes(AtlasNotes());
}

}  // namespace assetgen
