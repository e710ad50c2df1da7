// The six colours are painted exactly where the documented layouts say, and each carries a glyph
// that stands out in greyscale and differs in shape from the other five.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tests/assets/ResourceFiles.h"

namespace quorvella::assets_test {
namespace {

struct PlayColour {
  const char* name;
  float r, g, b;
  float Luma() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }
};

// The colour table of the game, in colour value order.
constexpr std::array<PlayColour, 6> kColours{{{"Red", 1, 0, 0},
                                              {"Green", 0, 1, 0},
                                              {"White", 1, 1, 1},
                                              {"Blue", 0, 0, 1},
                                              {"Pink", 1, 0, 1},
                                              {"Yellow", 1, 0.92156863f, 0.015686275f}}};

struct Rect {
  int x0, y0, x1, y1;
};

// Reads the rows "| Red | x0, y0 - x1, y1 | ..." of a README section.
std::map<std::string, Rect> DocumentedRects(const std::string& heading) {
  std::ifstream in(ResourceDir() / "README.md");
  const std::regex row(R"(^\| (\w+) \| (\d+), (\d+) - (\d+), (\d+) \|.*)");
  std::map<std::string, Rect> out;
  bool inSection = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("## ", 0) == 0) inSection = line == "## " + heading;
    std::smatch m;
    if (inSection && std::regex_match(line, m, row)) {
      out[m[1]] = {std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5])};
    }
  }
  return out;
}

DecodedImage Load(const std::string& path) {
  const auto file = Resolve(path);
  return file ? DecodeImage(*file) : DecodedImage{};
}

// Share of the rectangle painted in the colour itself (each channel within 3/255).
float ShareOfExactColour(const DecodedImage& img, Rect r, const PlayColour& c) {
  int hits = 0;
  for (int y = r.y0; y < r.y1; ++y) {
    for (int x = r.x0; x < r.x1; ++x) {
      const unsigned char* p = img.At(x, y);
      hits += std::abs(p[0] - c.r * 255) <= 3 && std::abs(p[1] - c.g * 255) <= 3 && std::abs(p[2] - c.b * 255) <= 3;
    }
  }
  return float(hits) / float((r.x1 - r.x0) * (r.y1 - r.y0));
}

// Pixels whose grey level stands clearly apart from the colour's own: the glyph (and label).
std::vector<bool> InkMask(const DecodedImage& img, Rect r, const PlayColour& c) {
  std::vector<bool> mask;
  for (int y = r.y0; y < r.y1; ++y) {
    for (int x = r.x0; x < r.x1; ++x) mask.push_back(std::abs(img.Luma(x, y) - c.Luma()) > 0.35f);
  }
  return mask;
}

float Share(const std::vector<bool>& mask) { return float(std::count(mask.begin(), mask.end(), true)) / mask.size(); }

float Overlap(const std::vector<bool>& a, const std::vector<bool>& b) {
  int both = 0, either = 0;
  for (std::size_t i = 0; i < a.size(); ++i) both += a[i] && b[i], either += a[i] || b[i];
  return either ? float(both) / either : 1;
}

void ExpectColourAndGlyph(const DecodedImage& img, Rect r, const PlayColour& c) {
  EXPECT_GT(ShareOfExactColour(img, r, c), 0.15f) << "the colour itself is not painted here";
  EXPECT_GT(Share(InkMask(img, r, c)), 0.08f) << "no glyph that shows in greyscale";
}

// Glyph masks of six same-sized tiles differ pairwise: no two colours share a silhouette. Centred
// shapes always overlap somewhat; a shared or near-identical glyph overlaps far more than 0.75.
void ExpectDistinctSilhouettes(const std::array<std::vector<bool>, 6>& masks) {
  for (int i = 0; i < 6; ++i) {
    for (int j = i + 1; j < 6; ++j) {
      EXPECT_LT(Overlap(masks[i], masks[j]), 0.75f) << kColours[i].name << " and " << kColours[j].name;
    }
  }
}

TEST(BoardTextures, SquaresShowTheirColourAndGlyphWhereTheLayoutSays) {
  const auto cells = DocumentedRects("Board layout");
  ASSERT_EQ(cells.size(), 6u);
  for (int board = 0; board < 4; ++board) {
    SCOPED_TRACE("Board" + std::to_string(board));
    const DecodedImage img = Load("Textures/Boards/Board" + std::to_string(board));
    ASSERT_EQ(img.width, 1536);
    ASSERT_EQ(img.height, 1024);
    std::array<std::vector<bool>, 6> masks;
    for (int i = 0; i < 6; ++i) {
      SCOPED_TRACE(kColours[i].name);
      const Rect r = cells.at(kColours[i].name);
      ExpectColourAndGlyph(img, r, kColours[i]);
      // Outside the squares there is no colour square: the felt between them is not the colour.
      EXPECT_LT(ShareOfExactColour(img, {r.x0 - 24, r.y0, r.x0 - 8, r.y1}, kColours[i]), 0.01f);
      masks[i] = InkMask(img, r, kColours[i]);
    }
    ExpectDistinctSilhouettes(masks);
  }
}

TEST(ColourSprites, EachShowsItsColourAndADistinctGlyph) {
  std::array<std::vector<bool>, 6> masks;
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(kColours[i].name);
    const DecodedImage img = Load(std::string("Sprites/Colors/") + kColours[i].name);
    ASSERT_GT(img.width, 0);
    const Rect inner{img.width / 8, img.height / 8, img.width * 7 / 8, img.height * 7 / 8};
    ExpectColourAndGlyph(img, inner, kColours[i]);
    masks[i] = InkMask(img, inner, kColours[i]);
  }
  ExpectDistinctSilhouettes(masks);
}

TEST(DieFaces, AtlasCellsAreTheFacesWithTheirColourAndGlyph) {
  const auto cells = DocumentedRects("Die faces");
  ASSERT_EQ(cells.size(), 6u);
  const DecodedImage atlas = Load("Textures/Dice/Atlas");
  ASSERT_GT(atlas.width, 0);
  std::array<std::vector<bool>, 6> masks;
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(kColours[i].name);
    const DecodedImage face = Load(std::string("Textures/Dice/Face_") + kColours[i].name);
    const Rect r = cells.at(kColours[i].name);
    ASSERT_EQ(face.width, r.x1 - r.x0);
    ASSERT_EQ(face.height, r.y1 - r.y0);
    int differing = 0;
    for (int y = 0; y < face.height; ++y) {
      for (int x = 0; x < face.width; ++x) differing += std::memcmp(face.At(x, y), atlas.At(r.x0 + x, r.y0 + y), 4) != 0;
    }
    EXPECT_EQ(differing, 0) << "the atlas cell is not this face";
    ExpectColourAndGlyph(atlas, r, kColours[i]);
    masks[i] = InkMask(atlas, r, kColours[i]);
  }
  ExpectDistinctSilhouettes(masks);
}

TEST(GameImages, ChipsForEveryPoolAndRollNumbersForEverySlotValue) {
  for (const char* pool : {"One", "Five", "Twenty", "Fifty", "OneHundred", "FiveHundred", "OneThousand"}) {
    SCOPED_TRACE(pool);
    const DecodedImage chip = Load(std::string("Textures/Chips/") + pool);
    ASSERT_GT(chip.width, 0);
    EXPECT_EQ(chip.At(1, 1)[3], 0) << "a chip face is round: its corners are clear";
    EXPECT_EQ(chip.At(chip.width / 2, chip.height / 2)[3], 255);
    EXPECT_TRUE(Resolve(std::string("Textures/Chips/Edge_") + pool).has_value());
  }
  for (int n = 0; n < 8; ++n) EXPECT_TRUE(Resolve("Sprites/Roll/Number" + std::to_string(n)).has_value()) << n;
}

}  // namespace
}  // namespace quorvella::assets_test
