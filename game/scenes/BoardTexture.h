#pragma once
// The layout every board texture shares, in pixels from its top-left: a wooden frame, felt, and
// the six colour squares in two rows of three (RED, GREEN, WHITE at the far side; BLUE, PINK,
// YELLOW at the near side). The asset generator paints it and the table maps it onto the board.
//
// The stake label of a colour sits 100 interface units below the square's middle on the screen,
// which falls on the near (lower) part of the square; a far square's label reaches over the gutter
// into the top of the near square below it. The name is painted across the top of the square,
// below that reach, and the glyph between the name and the label.
namespace BoardTexture {

struct PixelBox {
  float x0, y0, x1, y1;
};

inline constexpr float kWidth = 1536, kHeight = 1024;
inline constexpr float kFrame = 80;    // the wooden frame's width
inline constexpr float kGutter = 32;   // felt between two squares and between a square and the frame
inline constexpr float kCellWidth = 416, kCellHeight = 384;

// The colour's square (a ColorType's value, 0 to 5).
constexpr PixelBox Cell(int colour) {
  const int col = colour % 3, row = colour / 3;
  const float x0 = kFrame + kGutter + float(col) * (kCellWidth + kGutter);
  const float y0 = kFrame + kGutter + float(row) * (kCellHeight + kGutter);
  return {x0, y0, x0 + kCellWidth, y0 + kCellHeight};
}

// The band across the top of the square that holds the colour's name (capital height and halo
// included).
inline constexpr float kNameTop = 44, kNameBottom = 100;
inline constexpr float kNameCapHeight = 34;
constexpr PixelBox NameBand(int colour) {
  const PixelBox cell = Cell(colour);
  return {cell.x0 + 24, cell.y0 + kNameTop, cell.x1 - 24, cell.y0 + kNameBottom};
}

// The glyph's middle below the square's top, and its height.
inline constexpr float kGlyphMiddle = 200, kGlyphSize = 176;

}  // namespace BoardTexture
