#pragma once
// Images stored as S3TC blocks (4 x 4 texels in 8 or 16 bytes), as drivers sample them without
// a full RGBA copy: Bc1 for opaque images (DXT1, 4 bits a texel), Bc3 where alpha matters (DXT5,
// 8 bits a texel). Colours are premultiplied by alpha, as the drawing backend blends them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::render {

enum class BlockFormat { Bc1, Bc3 };

// Bytes of one 4 x 4 block.
constexpr std::size_t BlockBytes(BlockFormat format) { return format == BlockFormat::Bc1 ? 8 : 16; }
// Bytes of a `width` x `height` level (partial blocks at the edges are whole blocks).
std::size_t LevelBytes(BlockFormat format, int width, int height);

struct BlockImage {
  BlockFormat format = BlockFormat::Bc1;
  int width = 0, height = 0;
  // Level 0 at full size, each next one half the last (a side of 1 stays 1).
  std::vector<std::vector<std::uint8_t>> levels;
};

// The size of level `n` of a `width` x `height` image.
int LevelSide(int side, int n);
// Levels from `width` x `height` down to 1 x 1.
int FullLevelCount(int width, int height);

// The colours a colour block picks from: RGBA of each index. Bc3 blocks always use four; a Bc1
// block whose first colour is not above its second has three and transparent black.
std::array<std::array<int, 4>, 4> ColourPalette(BlockFormat format, unsigned colour0, unsigned colour1);
// The eight alphas a Bc3 alpha block picks from.
std::array<int, 8> AlphaPalette(int alpha0, int alpha1);
// A 5:6:5 colour as RGB8.
std::array<int, 3> Expand565(unsigned colour);

// RGBA8 (premultiplied, top row first) of a `width` x `height` level; `blocks` holds
// LevelBytes of them.
std::vector<std::uint8_t> DecodeBlocks(BlockFormat format, int width, int height, const std::uint8_t* blocks);

}  // namespace engine::render
