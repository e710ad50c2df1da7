// S3TC blocks from the asset generator's encoder, read back by the game's decoder.
#include "tools/assetgen/BlockEncoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/render/ImageLevels.h"

namespace assetgen {
namespace {

using engine::render::BlockFormat;
using engine::render::DecodeBlocks;

using Rgba = std::array<int, 4>;

std::vector<std::uint8_t> Image(int width, int height, const std::function<Rgba(int, int)>& at) {
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c : at(x, y)) rgba.push_back(static_cast<std::uint8_t>(c));
  return rgba;
}

struct Error {
  int colourMax = 0, alphaMax = 0;
  double colourMean = 0;
};

Error Compare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  Error e;
  long sum = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const int d = std::abs(int(a[i]) - int(b[i]));
    if (i % 4 == 3) {
      e.alphaMax = std::max(e.alphaMax, d);
    } else {
      e.colourMax = std::max(e.colourMax, d);
      sum += d;
    }
  }
  e.colourMean = double(sum) / double(a.size() / 4 * 3);
  return e;
}

Rgba Mix(Rgba a, Rgba b, float t) {
  Rgba m;
  for (int c = 0; c < 4; ++c) m[c] = int(std::lround(float(a[c]) + float(b[c] - a[c]) * t));
  return m;
}

struct Case {
  std::string what;
  int width, height;
  std::function<Rgba(int, int)> at;
  BlockFormat format;
  int colourMax, alphaMax;
  double colourMean;
};

// Bounds: a colour the blocks hold exactly is off by its rounding to 5:6:5 at most (4 in red and
// blue); a blend of a block's two end points by that and the rounding of thirds; four alphas
// evenly spread by a third of a seventh of their span.
TEST(BlockEncoderTest, BlocksDecodeCloseToTheImageTheyWereMadeFrom) {
  const Rgba ink{28, 22, 40, 255}, paper{236, 224, 196, 255};
  const std::vector<Case> cases = {
      {"flat", 8, 8, [](int, int) { return Rgba{200, 117, 33, 255}; }, BlockFormat::Bc1, 4, 0, 4},
      {"ramp along a line of colours", 16, 8,
       [](int x, int) { return Mix({10, 60, 200, 255}, {250, 180, 20, 255}, float(x) / 15); }, BlockFormat::Bc1, 6, 0, 3},
      {"sharp edge inside a block", 12, 8, [&](int x, int) { return x < 5 ? ink : paper; }, BlockFormat::Bc1, 4, 0, 3},
      {"printed stroke, one texel wide", 8, 8, [&](int x, int y) { return x == 3 || y == 6 ? ink : paper; },
       BlockFormat::Bc1, 4, 0, 3},
      {"partial blocks at the edges", 6, 5, [&](int x, int y) { return (x + y) % 3 == 0 ? ink : paper; },
       BlockFormat::Bc1, 4, 0, 3},
      {"alpha edge", 8, 8, [](int x, int) { return x < 3 ? Rgba{0, 0, 0, 0} : Rgba{255, 40, 40, 255}; },
       BlockFormat::Bc3, 4, 0, 3},
      {"soft alpha edge", 8, 4, [](int x, int) { return Rgba{255, 255, 255, x * 255 / 7}; }, BlockFormat::Bc3, 6, 8, 4},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> rgba = Image(c.width, c.height, c.at);
    engine::render::Premultiply(rgba);
    const std::vector<std::uint8_t> blocks = EncodeBlocks(c.format, c.width, c.height, rgba);
    ASSERT_EQ(blocks.size(), engine::render::LevelBytes(c.format, c.width, c.height)) << c.what;
    const Error e = Compare(DecodeBlocks(c.format, c.width, c.height, blocks.data()), rgba);
    EXPECT_LE(e.colourMax, c.colourMax) << c.what;
    EXPECT_LE(e.colourMean, c.colourMean) << c.what;
    if (c.format == BlockFormat::Bc1) EXPECT_EQ(e.alphaMax, 0) << c.what << ": opaque";
    else EXPECT_LE(e.alphaMax, c.alphaMax) << c.what;
  }
}

// Known blocks, laid out by hand as the format defines them: the decoder must agree with the
// driver, not merely with the encoder.
TEST(BlockEncoderTest, DecoderReadsBlocksLaidOutByHand) {
  // Red and blue end points; the first four texels pick indices 0, 1, 2, 3.
  const std::uint8_t fourColours[8] = {0x00, 0xF8, 0x1F, 0x00, 0b11100100, 0, 0, 0};
  std::vector<std::uint8_t> rgba = DecodeBlocks(BlockFormat::Bc1, 4, 1, fourColours);
  EXPECT_EQ(rgba, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 255, 170, 0, 85, 255, 85, 0, 170, 255}));
  // The same end points swapped: three colours and transparent black.
  const std::uint8_t threeColours[8] = {0x1F, 0x00, 0x00, 0xF8, 0b11100100, 0, 0, 0};
  rgba = DecodeBlocks(BlockFormat::Bc1, 4, 1, threeColours);
  EXPECT_EQ(rgba, (std::vector<std::uint8_t>{0, 0, 255, 255, 255, 0, 0, 255, 128, 0, 128, 255, 0, 0, 0, 0}));
  // Alpha 255 to 0 in eight steps, texels 0..3 picking 0, 1, 2, 7; the colour block as above.
  std::uint8_t eightAlphas[16] = {255, 0, 0b10001000, 0b00001110, 0, 0, 0, 0};
  std::copy_n(fourColours, 8, eightAlphas + 8);
  rgba = DecodeBlocks(BlockFormat::Bc3, 4, 1, eightAlphas);
  EXPECT_EQ((std::vector<int>{rgba[3], rgba[7], rgba[11], rgba[15]}), (std::vector<int>{255, 0, 219, 36}));
  // End points 40 and 200 in the six-step mode: index 6 is 0, index 7 is 255.
  std::uint8_t sixAlphas[16] = {40, 200, 0b10111110, 0, 0, 0, 0, 0};
  std::copy_n(fourColours, 8, sixAlphas + 8);
  rgba = DecodeBlocks(BlockFormat::Bc3, 4, 1, sixAlphas);
  EXPECT_EQ((std::vector<int>{rgba[3], rgba[7], rgba[11], rgba[15]}), (std::vector<int>{0, 255, 72, 40}));
}

TEST(BlockEncoderTest, ImagesGetBlocksByTheirAlphaAndEveryLevelHalvedAsTheGameHalvesThem) {
  const auto opaque = Image(12, 5, [](int x, int) { return Rgba{x * 20, 40 + x * 10, 90, 255}; });
  auto seeThrough = opaque;
  seeThrough[4 * 7 + 3] = 254;
  EXPECT_EQ(CompressImage(opaque, 12, 5).format, BlockFormat::Bc1);
  const engine::render::BlockImage image = CompressImage(seeThrough, 12, 5);
  ASSERT_EQ(image.format, BlockFormat::Bc3) << "one texel not quite opaque";
  ASSERT_EQ(image.levels.size(), 4u) << "12 x 5, 6 x 2, 3 x 1, 1 x 1";
  std::vector<std::uint8_t> level = seeThrough, next;
  engine::render::Premultiply(level);
  for (int n = 0, w = 12, h = 5; n < 4; ++n) {
    ASSERT_EQ(image.levels[n].size(), engine::render::LevelBytes(BlockFormat::Bc3, w, h)) << n;
    const Error e = Compare(DecodeBlocks(BlockFormat::Bc3, w, h, image.levels[n].data()), level);
    // Three texels of a ramp fall between the block's thirds: a mean bound, not a largest.
    EXPECT_LE(e.colourMean, 6) << "level " << n;
    EXPECT_LE(e.alphaMax, 1) << "level " << n;
    engine::render::HalveInto(level, w, h, next);
    level.swap(next);
    w = std::max(1, w / 2), h = std::max(1, h / 2);
  }
}

}  // namespace
}  // namespace assetgen
