/*
 * Follows text from UTF-8 bytes to positioned glyph quads: decoding, line breaking, anchoring in a
 * box, rasterising into atlas pages, measuring, and shrinking to fit. The fixture loads a new
 * FontLibrary for each test, because the atlases and fitted sizes it keeps would otherwise carry
 * over from one test to the next. Several tests lay text out and compare the bounding box of the
 * quads with the box asked for or with the measured size. The y axis points up, so the top of a
 * box is its larger y.
 */
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::render {
namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, which is why the tests dereference
  // fonts without checking it.
  void SetUp() override {
    fonts = FontLibrary::LoadDefault();
    ASSERT_NE(fonts, nullptr) << "DejaVu Sans is needed (fonts-dejavu-core)";
  }
  std::vector<DrawQuad2D> Layout(const DrawText2D& text) {
    std::vector<DrawQuad2D> out;
    LayoutText(text, *fonts, out);
    return out;
  }
  // Starts from inverted limits, so the first corner replaces all four. With no quads the limits
  // stay inverted and the width and height come out negative, so callers need text that draws
  // something.
  static Rect Bounds(const std::vector<DrawQuad2D>& quads) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const auto& q : quads)
      for (Vec2 c : q.corners) {
        x0 = std::min(x0, c.x), y0 = std::min(y0, c.y), x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
      }
    return {x0, y0, x1 - x0, y1 - y0};
  }
  std::unique_ptr<FontLibrary> fonts;
};

// A byte that can't be decoded becomes one U+FFFD and decoding resumes at the byte after it. E2
// announces three bytes, so in "cut\xE2\x82" both E2 and the stray 82 are replaced, giving two
// marks. In "\xC3(" only C3 is replaced and the bracket survives.
TEST(Utf8Test, DecodesCodePointsAndReplacesMalformedBytes) {
  struct Case {
    std::string text;
    std::u32string expected;
  } cases[] = {
      {"Coins", U"Coins"},
      {"\xE2\x82\xB1 100", U"\u20B1 100"},  // peso sign
      {"\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
      {"\xF0\x9F\x8E\xB2", U"\U0001F3B2"},
      {"a\xFFz", U"a\uFFFDz"},
      {"cut\xE2\x82", U"cut\uFFFD\uFFFD"},
      {"\xC3(", U"\uFFFD("},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.text), c.expected) << c.text;
}

TEST_F(TextLayoutTest, WrapsBetweenWordsAtTheBoxWidthAndBreaksAtNewlines) {
  const Font& font = fonts->GetFont(false);
  GlyphAtlas& atlas = fonts->Atlas(20, false);
  // Nine W advances hold only a few of these words, so the part before the newline has to wrap at
  // least once, giving three lines or more with "seven".
  float width = font.Advance(U'W', 20) * 9;
  auto lines = BreakLines(U"one two three four five six\nseven", atlas, width);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines.back(), U"seven");
  for (const auto& line : lines) {
    float w = 0;
    for (char32_t c : line) w += font.Advance(c, 20);
    // The sum of advances may exceed the box by one pixel of tolerance. The check on the front
    // character shows that the space at a break doesn't start the next line; it also needs each
    // line to be non-empty, as front() on an empty string is undefined.
    EXPECT_LE(w, width + 1) << std::string(line.begin(), line.end());
    EXPECT_NE(line.front(), U' ');
  }
  // A width of 0 turns wrapping off, leaving only newlines to break lines. Two newlines in a row
  // keep an empty line between them.
  EXPECT_EQ(BreakLines(U"one two three", atlas, 0).size(), 1u);
  EXPECT_EQ(BreakLines(U"a\n\nb", atlas, 0), (std::vector<std::u32string>{U"a", U"", U"b"}));
  // A word wider than the box is split rather than overflowing it.
  auto split = BreakLines(U"WWWWWWWWWWWW", atlas, font.Advance(U'W', 20) * 5);
  // Twelve letters with at most five to a line need three lines, for example 5, 5 and 2.
  EXPECT_EQ(split.size(), 3u);
}

// The column picks an entry of expectedX and the row picks a branch of the switch in the test
// below, so both must match the anchor they stand beside.
struct AnchorCase {
  TextAnchor anchor;
  int column;  // 0 left, 1 centre, 2 right
  int row;     // 0 top, 1 middle, 2 bottom
};

class TextAnchorTest : public TextLayoutTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(TextAnchorTest, PlacesTheTextInsideItsBoxAsAligned) {
  DrawText2D text;
  text.text = "Bet";
  text.rect = {100, 200, 400, 100};
  text.fontSize = 30;
  text.alignment = GetParam().anchor;
  Rect b = Bounds(Layout(text));
  EXPECT_GE(b.x, 99);
  EXPECT_LE(b.x + b.width, 501);
  EXPECT_GE(b.y, 190);  // descenders may dip just under a bottom-aligned box
  EXPECT_LE(b.y + b.height, 300);
  float cx = b.x + b.width / 2, cy = b.y + b.height / 2;
  // The box spans x 100 to 500. Left-aligned text has its centre half its own width in from 100,
  // right-aligned text the same distance in from 500, and centred text sits at 300. The tolerance
  // of 4 leaves room for the blank space at the sides of glyphs.
  float expectedX[] = {100 + b.width / 2, 300, 500 - b.width / 2};
  EXPECT_NEAR(cx, expectedX[GetParam().column], 4);
  // The box spans y 200 to 300 with y pointing up, so text in the top row has its centre above 270
  // and text in the bottom row below 230.
  switch (GetParam().row) {
    case 0: EXPECT_GT(cy, 270); break;
    case 1: EXPECT_NEAR(cy, 250, 5); break;
    default: EXPECT_LT(cy, 230); break;
  }
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextAnchorTest,
                         ::testing::Values(AnchorCase{TextAnchor::UpperLeft, 0, 0},
                                           AnchorCase{TextAnchor::UpperCenter, 1, 0},
                                           AnchorCase{TextAnchor::UpperRight, 2, 0},
                                           AnchorCase{TextAnchor::MiddleLeft, 0, 1},
                                           AnchorCase{TextAnchor::MiddleCenter, 1, 1},
                                           AnchorCase{TextAnchor::MiddleRight, 2, 1},
                                           AnchorCase{TextAnchor::LowerLeft, 0, 2},
                                           AnchorCase{TextAnchor::LowerCenter, 1, 2},
                                           AnchorCase{TextAnchor::LowerRight, 2, 2}));

TEST_F(TextLayoutTest, GlyphsSitOnWholePixelsAtTheirRasterSize) {
  for (float size : {13.4f, 32.0f, 71.6f}) {
    DrawText2D text;
    text.text = "Stake 1,250";
    // The fractional origin, like the fractional sizes 13.4 and 71.6, would show up in the corners
    // if any step left out the rounding.
    text.rect = {10.3f, 20.7f, 900, 200};
    text.fontSize = size;
    text.color = {0.2f, 0.4f, 0.6f, 0.5f};
    auto quads = Layout(text);
    // The text has 11 characters and the space draws nothing, which leaves 10 quads.
    ASSERT_EQ(quads.size(), 10u) << "one quad per visible glyph";
    for (const auto& q : quads) {
      for (Vec2 c : q.corners) {
        EXPECT_EQ(c.x, std::round(c.x));
        EXPECT_EQ(c.y, std::round(c.y));
      }
      // One texel per pixel: the quad is as large as its region of the page.
      auto side = static_cast<float>(q.texture->Width());
      // Corner 0 to corner 2 spans the width and corner 0 to corner 1 the height. Both are
      // compared using the page width alone, so this relies on pages being square.
      EXPECT_NEAR(q.corners[2].x - q.corners[0].x, q.uv.width * side, 1e-3f);
      EXPECT_NEAR(q.corners[1].y - q.corners[0].y, q.uv.height * side, 1e-3f);
      EXPECT_EQ(q.color, text.color);
    }
  }
}

TEST_F(TextLayoutTest, EachPixelSizeHasItsOwnAtlasAndOldOnesAreDropped) {
  GlyphAtlas& a = fonts->Atlas(24, false);
  EXPECT_EQ(&fonts->Atlas(24, false), &a);
  EXPECT_NE(&fonts->Atlas(24, true), &a);
  EXPECT_NE(&fonts->Atlas(25, false), &a);
  // Bigger sizes rasterise bigger glyphs.
  EXPECT_GT(fonts->Atlas(48, false).Get(U'M').height, a.Get(U'M').height * 1.8);
  // Asks for twice as many sizes as may be kept, so some atlases must be dropped on the way. A
  // reference such as a could dangle after this loop, which is why it is last used before it.
  for (int size = 8; size < 8 + static_cast<int>(FontLibrary::kMaxAtlases) * 2; ++size) fonts->Atlas(size, false);
  EXPECT_EQ(fonts->AtlasCount(), FontLibrary::kMaxAtlases);
}

TEST_F(TextLayoutTest, AtlasPagesHoldCoverageAndGrowByPages) {
  GlyphAtlas& atlas = fonts->Atlas(120, false);
  const AtlasGlyph& m = atlas.Get(U'M');
  // The page number becomes an index below, and -1 stands for a glyph without an image, so this
  // must stop the test first.
  ASSERT_GE(m.page, 0);
  const Texture& page = *atlas.Pages()[static_cast<std::size_t>(m.page)];
  int x = static_cast<int>(m.uv.x * page.Width()) + 3;  // the left stem
  int y = static_cast<int>(m.uv.y * page.Height() + m.height - 2);
  ASSERT_EQ(page.Format(), PixelFormat::Coverage8);
  // One byte per pixel makes row times width plus column the byte offset; the format check above
  // is what makes that valid.
  auto at = static_cast<std::size_t>(y) * page.Width() + x;
  EXPECT_GT(page.Pixels()[at], 200) << "inside the left stem of the M";
  EXPECT_EQ(page.Pixels()[0], 0) << "the padding stays empty";
  // The count is taken before the loop, which asks for 1072 code points at 120 pixels, more than
  // the pages so far can hold.
  std::size_t pages = atlas.Pages().size();
  for (char32_t c = 0x100; c < 0x530; ++c) atlas.Get(c);  // Latin, Greek and Cyrillic fill more pages
  EXPECT_GT(atlas.Pages().size(), pages);
  // A space has no image, hence page -1, but must still move the pen forward.
  EXPECT_EQ(atlas.Get(U' ').page, -1);
  EXPECT_GT(atlas.Get(U' ').advance, 0);
}

TEST_F(TextLayoutTest, MeasureMatchesTheLaidOutWidth) {
  Vec2 size = MeasureText("Leaderboard", 40, true, 0, *fonts);
  DrawText2D text;
  text.text = "Leaderboard";
  text.bold = true;
  text.fontSize = 40;
  text.rect = {0, 0, 1000, 100};
  text.alignment = TextAnchor::MiddleLeft;
  Rect b = Bounds(Layout(text));
  // The measured width and the bounds of the drawn quads need not agree exactly, as the blank
  // space beside the outer glyphs is not part of a quad.
  EXPECT_NEAR(size.x, b.width, 6);
  EXPECT_GT(size.y, 40);
  // Wrapped at 60 pixels, the seven letters must take up more than the height of two single lines.
  EXPECT_GT(MeasureText("a b c d e f g", 40, false, 60, *fonts).y, size.y * 2);
  EXPECT_TRUE(Layout(DrawText2D{}).empty());
}

// Best fit keeps the largest whole size that fits, whether the width, the height or the wrapped
// lines limit it, and never goes below the minimum.
TEST_F(TextLayoutTest, BestFitShrinksToTheLargestSizeThatFitsItsBox) {
  struct Case {
    const char* text;
    Rect box;
    bool wrap;
    float minimum;
    const char* why;
  } cases[] = {
      {"2,147,483,647", {0, 0, 220, 80}, false, 12, "a wide number in a narrow box"},
      {"OK", {0, 0, 300, 30}, false, 12, "a short box"},
      {"YOU HAVE NOT ENOUGH COINS FOR THIS STAKE", {0, 0, 300, 160}, true, 10, "wrapped lines"},
      {"LINE ONE\nTHE SECOND LINE", {0, 0, 240, 120}, false, 8, "two lines"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    DrawText2D text;
    text.text = c.text;
    text.bold = true;
    text.wrap = c.wrap;
    text.rect = c.box;
    text.fontSize = 60;
    text.minFontSize = c.minimum;
    int size = FittedPixelSize(text, *fonts);
    // A result below 60 also means that size + 1 is still an allowed size, so the check further
    // down that it doesn't fit says something about the search.
    ASSERT_LT(size, 60) << "each case is too large at the largest size";
    ASSERT_GE(size, c.minimum);
    float wrapWidth = c.wrap ? c.box.width : 0;
    Vec2 at = MeasureText(c.text, float(size), true, wrapWidth, *fonts);
    EXPECT_LE(at.x, c.box.width + 0.01f);
    EXPECT_LE(at.y, c.box.height + 0.01f);
    // Together with the two checks above, this pins the result to the largest whole size: it fits,
    // and the next one breaks the width or the height.
    Vec2 larger = MeasureText(c.text, float(size + 1), true, wrapWidth, *fonts);
    EXPECT_TRUE(larger.x > c.box.width || larger.y > c.box.height) << "one pixel larger would fit too";
    Rect fitted = Bounds(Layout(text));
    text.fontSize = float(size);
    // A minimum of 0 turns fitting off, so the second layout uses the given size as it is and must
    // match the fitted one.
    text.minFontSize = 0;
    Rect plain = Bounds(Layout(text));
    EXPECT_FLOAT_EQ(fitted.width, plain.width) << "laid out at the fitted size";
    EXPECT_FLOAT_EQ(fitted.height, plain.height);
  }
}

TEST_F(TextLayoutTest, BestFitLeavesTextThatFitsAndStopsAtTheMinimum) {
  DrawText2D text;
  text.text = "PLAY";
  text.bold = true;
  text.wrap = false;
  text.fontSize = 40;
  text.minFontSize = 20;
  text.rect = {0, 0, 600, 100};
  EXPECT_EQ(FittedPixelSize(text, *fonts), 40) << "fits at its largest size";
  text.rect = {0, 0, 10, 100};
  EXPECT_EQ(FittedPixelSize(text, *fonts), 20) << "never below the minimum";
  text.minFontSize = 0;
  text.rect = {0, 0, 10, 10};
  EXPECT_EQ(FittedPixelSize(text, *fonts), 40) << "no minimum: no fitting";
}

// The fitted sizes are kept: a question that differs in any part must get its own answer, the
// one a library that never saw the first question gives.
TEST_F(TextLayoutTest, BestFitAnswersEachChangeOfTextBoxOrSizesAfresh) {
  DrawText2D base;
  base.text = "YOU HAVE NOT ENOUGH COINS";
  base.bold = true;
  base.wrap = true;
  base.rect = {0, 0, 200, 120};
  base.fontSize = 60;
  base.minFontSize = 10;
  // The smallest-size case narrows the box too, since a raised minimum changes the answer only
  // where fitting would otherwise go below it.
  struct Case {
    const char* what;
    void (*change)(DrawText2D&);
  } cases[] = {
      {"text", [](DrawText2D& t) { t.text = "NOT ENOUGH"; }},
      {"width", [](DrawText2D& t) { t.rect.width = 120; }},
      {"height", [](DrawText2D& t) { t.rect.height = 40; }},
      {"largest size", [](DrawText2D& t) { t.fontSize = 20; }},
      {"smallest size", [](DrawText2D& t) { t.rect.width = 40, t.minFontSize = 15; }},
      {"wrap", [](DrawText2D& t) { t.wrap = false; }},
  };
  const int first = FittedPixelSize(base, *fonts);
  EXPECT_EQ(FittedPixelSize(base, *fonts), first) << "asked again";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawText2D changed = base;
    c.change(changed);
    // A second library has no answer kept from the base text, so its result can serve as the
    // reference.
    auto fresh = FontLibrary::LoadDefault();
    const int expected = FittedPixelSize(changed, *fresh);
    // If both answers were equal, a wrongly reused one would pass unnoticed.
    ASSERT_NE(expected, first) << "the change must change the answer";
    EXPECT_EQ(FittedPixelSize(changed, *fonts), expected);
    // Asking for the base again shows that the answer for the changed text did not replace it.
    EXPECT_EQ(FittedPixelSize(base, *fonts), first);
  }
}

}  // namespace
}  // namespace engine::render
