/*
 * Paints the four board textures and records the Markdown that says where their colour squares
 * lie. Each look gets a fresh canvas, then the frame, the felt and the squares; every step paints
 * over the one before, so the order matters. The catalog then writes a PNG and, at this size, a
 * KTX of blocks too. Cells come from BoardTexture for both the drawing and the UV table, which
 * keeps the two in step.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "game/scenes/BoardTexture.h"
#include "tools/assetgen/Art.h"
#include "tools/assetgen/ColorGlyph.h"
#include "tools/assetgen/Materials.h"

namespace assetgen {

namespace {

constexpr int kWidth = int(BoardTexture::kWidth), kHeight = int(BoardTexture::kHeight);
constexpr int kFrame = int(BoardTexture::kFrame);

Box CellOf(int index) {
  const BoardTexture::PixelBox cell = BoardTexture::Cell(index);
  return {cell.x0, cell.y0, cell.x1, cell.y1};
}

// `name` ends the resource path and `what` becomes the README text; the rest is all DrawFrame and
// its companions vary by board, apart from the seed.
struct BoardLook {
  const char* name;
  const char* what;
  Rgba felt, wood, woodDark, trim;
  bool studs;  // jewelled studs along the frame for the premium board
};

void DrawFrame(Canvas& c, const BoardLook& look, std::uint32_t seed) {
  const Box outer{0, 0, float(kWidth), float(kHeight)};
  const Shape all = RoundedRect(0, 0, kWidth, kHeight, 0);
  const Shape opening = RoundedRect(kFrame, kFrame, kWidth - kFrame, kHeight - kFrame, 18);
  c.Fill(Subtract(all, opening), FrameWood(outer, look.wood, look.woodDark, seed));
  // Lacquer: a light rim outside, a dark lip towards the felt.
  c.Fill(Outline(RoundedRect(6, 6, kWidth - 6, kHeight - 6, 10), 3), Rgba{1, 1, 1, 0.18f});
  // Radius 22 is the opening's 18 plus the 4 px by which this line lies outside it, so the corners
  // stay concentric. The felt, drawn later, covers what reaches into the opening.
  c.Fill(Outline(RoundedRect(kFrame - 4, kFrame - 4, kWidth - kFrame + 4, kHeight - kFrame + 4, 22), 5),
         Rgba{0, 0, 0, 0.4f}, 4);
  // Metal inlay line with its own highlight.
  const Shape inlay = Outline(RoundedRect(30, 30, kWidth - 30, kHeight - 30, 16), 5);
  c.Fill(Grow(inlay, 1.5f), Rgba{0, 0, 0, 0.5f});
  c.Fill(inlay, Metal(0, kHeight, look.trim));
  // 40 px is half of the 80 px frame, which centres the bosses on the wood; it is a literal and
  // does not follow kFrame.
  const std::vector<Vec2> corners{{40, 40}, {kWidth - 40.f, 40}, {40, kHeight - 40.f}, {kWidth - 40.f, kHeight - 40.f}};
  for (Vec2 p : corners) {
    c.Shadow(Circle(p, 17), {2, 3}, 5, 0.5f);
    c.Fill(Circle(p, 17), RadialGradient(p - Vec2{5, 6}, 24, Lighten(look.trim, 0.6f), Darken(look.trim, 0.35f)));
  }
  if (!look.studs) return;
  // Seven gems along the top and bottom only, at eighths of the width: 192, 384 and so on to 1344
  // for 1536 px. Leaving out 0 and 8 keeps them off the corner bosses.
  for (int i = 1; i < 8; ++i) {
    for (float y : {40.f, kHeight - 40.f}) {
      const Vec2 p{i * kWidth / 8.f, y};
      const Shape gem = RegularStar(p, 4, 13, 6);
      c.Fill(Grow(gem, 2), Darken(look.trim, 0.3f));
      c.Fill(gem, RadialGradient(p - Vec2{3, 3}, 14, palette::kWhite, Rgba::Hex(0x9fd8ff)));
    }
  }
}

void DrawFelt(Canvas& c, const BoardLook& look, std::uint32_t seed) {
  // The same box and radius as the hole cut in DrawFrame; if they differ, a gap or an overlap
  // shows between wood and felt.
  const Shape opening = RoundedRect(kFrame, kFrame, kWidth - kFrame, kHeight - kFrame, 18);
  c.Fill(opening, Felt(look.felt, {kWidth / 2.f, kHeight / 2.f}, 760, seed));
  // The frame's shadow falling on the felt.
  c.Fill(Subtract(opening, Grow(opening, -26)), Rgba{0, 0, 0, 0.45f}, 40);
}

void DrawSquares(Canvas& c, const BoardLook& look, const Fonts& fonts) {
  for (int i = 0; i < 6; ++i) {
    const PlayColor colour = kPlayColors[i];
    const Box r = CellOf(i);
    c.Shadow(RoundedRect(r.x0, r.y0, r.x1, r.y1, 26), {4, 7}, 14, 0.55f);
    c.Fill(Outline(RoundedRect(r.x0, r.y0, r.x1, r.y1, 26), 5), Metal(r.y0, r.y1, look.trim));
    DrawColorTile(c, colour, {r.x0 + 4, r.y0 + 4, r.x1 - 4, r.y1 - 4}, 22);
    const float middle = (r.x0 + r.x1) / 2;
    DrawColorGlyph(c, colour, {middle, r.y0 + BoardTexture::kGlyphMiddle}, BoardTexture::kGlyphSize);
    // The name goes across the top: the stake label lands on the lower part of the square.
    std::string label = NameOf(colour);
    // The cast to unsigned char is needed because toupper is undefined for negative char values
    // other than EOF.
    for (char& ch : label) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    const BoardTexture::PixelBox band = BoardTexture::NameBand(i);
    // 60 only scales the shadow and halo (60 * 0.035 = 2.1 px of halo); the letter height is
    // kNameCapHeight.
    DrawInked(c, fonts.bold.Text(label, {middle, (band.y0 + band.y1) / 2}, BoardTexture::kNameCapHeight), colour, 60);
  }
}

// The prose holds its sizes as literals while the table is computed from the cells, so a change of
// layout must be carried into the text by hand.
std::string UvNotes() {
  std::string s =
      "## Board layout\n\n"
      "Every board texture (`Textures/Boards/Board0` ... `Board3`) is 1536 x 1024 and shares one layout:\n"
      "a wooden frame 80 px wide, felt, and six colour squares of 416 x 384 px in two rows of three,\n"
      "32 px apart and 32 px from the frame. Each square is filled with its colour exactly (a thin bevel\n"
      "at its edge), its name across its top and its glyph below the name; the lower part is left for\n"
      "the stake label the game writes there. Map the board plane's UVs\n"
      "0..1 onto the whole texture; a colour collider covers its square's rectangle.\n\n"
      "| Colour | Pixels x0, y0 - x1, y1 (top-left origin) | UV u0, v0 - u1, v1 (v up) | UV centre |\n"
      "|---|---|---|---|\n";
  for (int i = 0; i < 6; ++i) {
    const Box r = CellOf(i);
    char line[256];
    // Pixel rows run down but v runs up, so the lower edge y1 gives v0. A top-row square from y
    // 112 to 496 gets v from 1 - 496 / 1024 = 0.515625 to 1 - 112 / 1024 = 0.890625.
    std::snprintf(line, sizeof line, "| %s | %g, %g - %g, %g | %.6f, %.6f - %.6f, %.6f | %.6f, %.6f |\n",
                  NameOf(kPlayColors[i]).c_str(), r.x0, r.y0, r.x1, r.y1, r.x0 / kWidth, 1 - r.y1 / kHeight,
                  r.x1 / kWidth, 1 - r.y0 / kHeight, (r.x0 + r.x1) / 2 / kWidth, 1 - (r.y0 + r.y1) / 2 / kHeight);
    s += line;
  }
  s += "\nThe felt inside the frame spans pixels 80, 80 - 1456, 944 (UV 0.052083, 0.078125 - 0.947917, 0.921875).\n";
  return s;
}

}  // namespace

void MakeBoardArt(Catalog& catalog, const Fonts& fonts) {
  const std::vector<BoardLook> looks{
      {"Board0", "Bronze board: green felt, walnut frame, bronze inlay", palette::kFelt, palette::kWood,
       palette::kWoodDark, palette::kBronze, false},
      {"Board1", "Silver board: teal felt, grey ash frame, silver inlay", Rgba::Hex(0x17605f), Rgba::Hex(0x5c5a58),
       Rgba::Hex(0x2e2c2b), palette::kSilver, false},
      {"Board2", "Gold board: green felt, mahogany frame, gold inlay", Rgba::Hex(0x1a7a3c), Rgba::Hex(0x7a2a14),
       Rgba::Hex(0x3a0e05), palette::kGold, false},
      {"Board3", "Premium board: burgundy felt, black lacquer frame, gold inlay with jewels", palette::kRoyal,
       Rgba::Hex(0x2a2228), Rgba::Hex(0x0c080b), palette::kGold, true},
  };
  // Frames get seeds 11, 21, 31 and 41 and each felt one more, so no two calls share a seed.
  std::uint32_t seed = 11;
  for (const BoardLook& look : looks) {
    Canvas c(kWidth, kHeight);
    DrawFrame(c, look, seed);
    DrawFelt(c, look, seed + 1);
    DrawSquares(c, look, fonts);
    catalog.AddImage("Boards", std::string("Textures/Boards/") + look.name, c, look.what);
    seed += 10;
  }
  catalog.AddNotes(UvNotes());
}

}  // namespace assetgen
