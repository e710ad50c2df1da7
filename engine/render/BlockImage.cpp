/*
 * Decodes S3TC blocks to RGBA8 and computes the sizes of mip levels. DecodeBlocks walks the blocks
 * row by row; for each one DecodeBlock builds a palette from the two stored end colours, looks up
 * 16 small indices in it, and for Bc3 does the same again for alpha. The visible part is then
 * copied into the image.
 */
#include "engine/render/BlockImage.h"

#include <algorithm>
#include <array>

namespace engine::render {

namespace {

unsigned Read16(const std::uint8_t* p) { return unsigned(p[0]) | unsigned(p[1]) << 8; }

// Texels of one block, row by row, 16 x RGBA.
void DecodeBlock(BlockFormat format, const std::uint8_t* block, std::uint8_t* out) {
  // A Bc3 block holds 8 bytes of alpha first, then 8 bytes of colour laid out as in Bc1.
  const std::uint8_t* colour = format == BlockFormat::Bc3 ? block + 8 : block;
  const auto palette = ColourPalette(format, Read16(colour), Read16(colour + 2));
  // Two bits a texel, the first texel in the lowest bits.
  const std::uint32_t indices = Read16(colour + 4) | Read16(colour + 6) << 16;
  for (int i = 0; i < 16; ++i)
    for (int c = 0; c < 4; ++c) out[i * 4 + c] = std::uint8_t(palette[(indices >> (2 * i)) & 3][c]);
  if (format != BlockFormat::Bc3) return;
  const auto alphas = AlphaPalette(block[0], block[1]);
  std::uint64_t bits = 0;
  // Six bytes, lowest first, make 48 bits: three for each of the 16 texels.
  for (int i = 0; i < 6; ++i) bits |= std::uint64_t(block[2 + i]) << (8 * i);
  for (int i = 0; i < 16; ++i) out[i * 4 + 3] = std::uint8_t(alphas[(bits >> (3 * i)) & 7]);
}

}  // namespace

std::array<int, 3> Expand565(unsigned c) {
  const int r = int(c >> 11) & 31, g = int(c >> 5) & 63, b = int(c) & 31;
  // Repeating the top bits in the low ones spans the full range: 31 becomes 248 | 7 = 255, where a
  // plain shift would stop at 248.
  return {(r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2)};
}

std::array<std::array<int, 4>, 4> ColourPalette(BlockFormat format, unsigned c0, unsigned c1) {
  // The order of the end colours selects the mode, so swapping them changes the palette; equal
  // ones count as three-colour.
  const bool three = format == BlockFormat::Bc1 && c0 <= c1;
  const auto a = Expand565(c0), b = Expand565(c1);
  std::array<std::array<int, 4>, 4> palette{};
  for (int c = 0; c < 3; ++c) {
    palette[0][c] = a[c];
    palette[1][c] = b[c];
    // Adding 1 before dividing by 3 rounds to nearest: ends 255 and 0 give 170 and 85.
    palette[2][c] = three ? (a[c] + b[c] + 1) / 2 : (2 * a[c] + b[c] + 1) / 3;
    palette[3][c] = three ? 0 : (a[c] + 2 * b[c] + 1) / 3;
  }
  for (int i = 0; i < 4; ++i) palette[i][3] = three && i == 3 ? 0 : 255;
  return palette;
}

std::array<int, 8> AlphaPalette(int a0, int a1) {
  std::array<int, 8> palette{a0, a1};
  if (a0 > a1) {
    for (int i = 1; i < 7; ++i) palette[i + 1] = ((7 - i) * a0 + i * a1 + 3) / 7;
  } else {
    for (int i = 1; i < 5; ++i) palette[i + 1] = ((5 - i) * a0 + i * a1 + 2) / 5;
    // The shorter ramp leaves two indices for exact 0 and 255.
    palette[6] = 0;
    palette[7] = 255;
  }
  return palette;
}

std::size_t LevelBytes(BlockFormat format, int width, int height) {
  // Sides round up to whole blocks: a 5 x 5 Bc1 level takes 2 x 2 x 8 = 32 bytes.
  return std::size_t((width + 3) / 4) * std::size_t((height + 3) / 4) * BlockBytes(format);
}

int LevelSide(int side, int n) { return std::max(1, side >> n); }

int FullLevelCount(int width, int height) {
  int count = 1;
  // The longer side decides: 256 x 64 has 9 levels.
  for (int side = std::max(width, height); side > 1; side /= 2) ++count;
  return count;
}

std::vector<std::uint8_t> DecodeBlocks(BlockFormat format, int width, int height, const std::uint8_t* blocks) {
  std::vector<std::uint8_t> rgba(std::size_t(width) * std::size_t(height) * 4);
  std::uint8_t texels[64];
  const int across = (width + 3) / 4;
  for (int by = 0; by < (height + 3) / 4; ++by)
    for (int bx = 0; bx < across; ++bx) {
      DecodeBlock(format, blocks + (std::size_t(by) * across + bx) * BlockBytes(format), texels);
      // Texels of edge blocks that fall outside the image are dropped.
      for (int y = 0; y < 4 && by * 4 + y < height; ++y)
        for (int x = 0; x < 4 && bx * 4 + x < width; ++x)
          std::copy_n(texels + (y * 4 + x) * 4, 4, &rgba[(std::size_t(by * 4 + y) * width + bx * 4 + x) * 4]);
    }
  return rgba;
}

}  // namespace engine::render
