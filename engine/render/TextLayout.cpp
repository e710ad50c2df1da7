/*
 * Turns a text item into textured glyph quads. LayoutText picks a pixel size, takes the glyph
 * atlas for it, breaks the decoded text into lines and walks a pen along each baseline. Measuring
 * and drawing share BreakLines and LineWidth, so a wrapped text found to fit at some size breaks
 * into the same lines when drawn. Y grows upwards, so later lines have lower baselines.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {
constexpr char32_t kReplacement = 0xFFFD;

// Halves round away from zero, so 12.5 gives 13; 0.3 would give 0 and is raised to 1.
int PixelSizeOf(float fontSize) { return std::max(1, static_cast<int>(std::lround(fontSize))); }

// Must add up advances and pair kerning just as the pen in LayoutText does, or centred and
// right-aligned lines would shift.
float LineWidth(const std::u32string& line, GlyphAtlas& atlas) {
  float width = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    width += atlas.Advance(line[i]);
    if (i > 0) width += atlas.Kerning(line[i - 1], line[i]);
  }
  return width;
}

// Splits a word too wide for a line into pieces that fit (at least one character each).
void BreakWord(const std::u32string& word, GlyphAtlas& atlas, float wrapWidth,
               std::vector<std::u32string>& lines, std::u32string& line) {
  // The last piece stays in line so that following words can join it. With 10 pixel characters, no
  // kerning and a width of 25, "abcde" pushes "ab" and "cd" and leaves "e".
  for (char32_t c : word) {
    std::u32string candidate = line + c;
    // An empty line takes its character even when that is too wide, so each piece holds at least
    // one.
    if (!line.empty() && LineWidth(candidate, atlas) > wrapWidth) {
      lines.push_back(line);
      line = std::u32string(1, c);
    } else {
      line = candidate;
    }
  }
}

void WrapParagraph(const std::u32string& paragraph, GlyphAtlas& atlas, float wrapWidth,
                   std::vector<std::u32string>& lines) {
  std::u32string line;
  std::size_t start = 0;
  // The <= lets an empty paragraph run once and still yield one blank line. Repeated spaces give
  // empty words, which keep the spaces inside a line but drop those at its start.
  while (start <= paragraph.size()) {
    std::size_t end = paragraph.find(U' ', start);
    if (end == std::u32string::npos) end = paragraph.size();
    std::u32string word = paragraph.substr(start, end - start);
    std::u32string candidate = line.empty() ? word : line + U' ' + word;
    if (LineWidth(candidate, atlas) <= wrapWidth) {
      line = candidate;
    } else {
      if (!line.empty()) lines.push_back(line);
      line.clear();
      if (LineWidth(word, atlas) <= wrapWidth) line = word;
      else BreakWord(word, atlas, wrapWidth, lines, line);
    }
    start = end + 1;
  }
  lines.push_back(line);
}

// Width and height of unwrapped text at one pixel: both grow in proportion to the size.
Vec2 UnwrappedSizePerPixel(const std::u32string& text, const Font& font) {
  float widest = 0, width = 0;
  std::size_t lines = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == U'\n') {
      widest = std::max(widest, width);
      width = 0;
      ++lines;
      continue;
    }
    width += font.Advance(text[i], 1);
    // Characters on either side of a line break are not neighbours, so no kerning applies between
    // them.
    if (i > 0 && text[i - 1] != U'\n') width += font.Kerning(text[i - 1], text[i], 1);
  }
  // The last line has no "\n" after it to trigger the comparison in the loop.
  widest = std::max(widest, width);
  return {widest, font.Ascent(1) + font.Descent(1) + static_cast<float>(lines - 1) * font.LineHeight(1)};
}

bool Fits(const DrawText2D& text, int pixelSize, FontLibrary& fonts) {
  Vec2 size = MeasureText(text.text, static_cast<float>(pixelSize), text.bold, text.wrap ? text.rect.width : 0, fonts);
  return size.x <= text.rect.width && size.y <= text.rect.height;
}

// Centres or aligns the whole block of lines. In a box at y 0 of height 100, two lines with ascent
// 8, descent 2 and line height 12 make a block of 22: the first baseline is 92 for upper, 53 for
// middle and 14 for lower.
float FirstBaseline(const DrawText2D& text, const Font& font, float size, std::size_t lineCount) {
  float ascent = font.Ascent(size), descent = font.Descent(size), lineHeight = font.LineHeight(size);
  float block = ascent + descent + static_cast<float>(lineCount - 1) * lineHeight;
  const Rect& r = text.rect;
  switch (text.alignment) {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperCenter:
    case TextAnchor::UpperRight: return r.y + r.height - ascent;
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight: return r.y + r.height * 0.5f + block * 0.5f - ascent;
    default: return r.y + block - ascent;
  }
}

// Works per line: a 40 pixel line in a 100 pixel box starts 0, 30 or 60 pixels in. A line wider
// than the box sticks out to the left when right-aligned.
float LineStart(const DrawText2D& text, float width) {
  const Rect& r = text.rect;
  switch (text.alignment) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft: return r.x;
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter: return r.x + (r.width - width) * 0.5f;
    default: return r.x + r.width - width;
  }
}

void AddGlyph(const DrawText2D& text, const AtlasGlyph& g, float left, float top, TexturePtr page,
              std::vector<DrawQuad2D>& out) {
  DrawQuad2D q;
  float right = left + g.width, bottom = top - g.height;
  q.corners[0] = {left, bottom};
  q.corners[1] = {left, top};
  q.corners[2] = {right, top};
  q.corners[3] = {right, bottom};
  q.uv = g.uv;
  q.texture = std::move(page);
  q.color = text.color;
  q.clipped = text.clipped;
  q.clip = text.clip;
  out.push_back(std::move(q));
}
}  // namespace

std::u32string DecodeUtf8(const std::string& text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    auto b = static_cast<unsigned char>(text[i]);
    // The lead byte tells how many continuation bytes follow; -1 marks a byte that cannot start a
    // character.
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    bool truncated = extra > 0 && i + extra >= text.size();
    if (extra < 0 || truncated) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits, and each continuation byte adds six more: E2 82
    // AC gives 2, then 0x82, then 0x20AC.
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) valid = false;
      c = (c << 6) | (next & 0x3F);
    }
    out.push_back(valid ? c : kReplacement);
    // After a bad sequence only one byte is skipped, so a good character right behind it is still
    // decoded.
    i += valid ? extra + 1 : 1;
  }
  return out;
}

// Returns at least one line, which the lines.size() - 1 in the height sums relies on. "a\n" gives
// "a" and an empty line.
std::vector<std::u32string> BreakLines(const std::u32string& text, GlyphAtlas& atlas, float wrapWidth) {
  std::vector<std::u32string> lines;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find(U'\n', start);
    std::u32string paragraph = text.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start);
    if (wrapWidth > 0) WrapParagraph(paragraph, atlas, wrapWidth, lines);
    else lines.push_back(paragraph);
    if (end == std::u32string::npos) break;
    start = end + 1;
  }
  return lines;
}

Vec2 MeasureText(const std::string& text, float fontSize, bool bold, float wrapWidth, FontLibrary& fonts) {
  int pixelSize = PixelSizeOf(fontSize);
  auto size = static_cast<float>(pixelSize);
  GlyphAtlas& atlas = fonts.Atlas(pixelSize, bold);
  const Font& font = atlas.GetFont();
  auto lines = BreakLines(DecodeUtf8(text), atlas, wrapWidth);
  float width = 0;
  for (const auto& line : lines) width = std::max(width, LineWidth(line, atlas));
  float height = font.Ascent(size) + font.Descent(size) + static_cast<float>(lines.size() - 1) * font.LineHeight(size);
  return {width, height};
}

namespace {
int SearchFittedPixelSize(const DrawText2D& text, int largest, int smallest, FontLibrary& fonts) {
  if (!text.wrap) {
    // Size grows linearly here, so one division finds the fit: 5 by 1.2 per pixel in a 100 by 30
    // box gives min(20, 25) = 20.
    Vec2 perPixel = UnwrappedSizePerPixel(DecodeUtf8(text.text), fonts.GetFont(text.bold));
    float fit = std::min(perPixel.x > 0 ? text.rect.width / perPixel.x : float(largest),
                         perPixel.y > 0 ? text.rect.height / perPixel.y : float(largest));
    return std::clamp(static_cast<int>(std::floor(fit)), smallest, largest);
  }
  // Wrapping breaks lines differently at each size: search the sizes.
  if (Fits(text, largest, fonts)) return largest;
  // The search takes it that sizes below a fitting one fit too. If no size fits, low stays at
  // smallest.
  int low = smallest, high = largest - 1;
  while (low < high) {
    // Rounding up guarantees progress: with low 10 and high 11 it tries 11, where rounding down
    // would try 10 forever if that fits.
    int middle = (low + high + 1) / 2;
    if (Fits(text, middle, fonts)) low = middle;
    else high = middle - 1;
  }
  return low;
}
}  // namespace

int FittedPixelSize(const DrawText2D& text, FontLibrary& fonts) {
  int largest = PixelSizeOf(text.fontSize);
  if (text.minFontSize <= 0 || text.text.empty()) return largest;
  // Keeps smallest from exceeding largest, which std::clamp requires.
  int smallest = std::min(largest, PixelSizeOf(text.minFontSize));
  const FontLibrary::Fit fit{text.text, text.rect.width, text.rect.height, largest, smallest, text.bold, text.wrap};
  // Zero stands for no remembered result; real sizes are at least 1.
  if (int found = fonts.FoundFit(fit)) return found;
  const int size = SearchFittedPixelSize(text, largest, smallest, fonts);
  fonts.RememberFit(fit, size);
  return size;
}

void LayoutText(const DrawText2D& text, FontLibrary& fonts, std::vector<DrawQuad2D>& out) {
  if (text.text.empty() || text.color.a <= 0) return;
  int pixelSize = FittedPixelSize(text, fonts);
  auto size = static_cast<float>(pixelSize);
  GlyphAtlas& atlas = fonts.Atlas(pixelSize, text.bold);
  const Font& font = atlas.GetFont();
  auto lines = BreakLines(DecodeUtf8(text.text), atlas, text.wrap ? text.rect.width : 0);
  float first = FirstBaseline(text, font, size, lines.size());
  float lineHeight = font.LineHeight(size);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::u32string& line = lines[n];
    // Each baseline is rounded from the exact position, so errors do not add up: from 100 with
    // line height 14.4 come 100, 86 and 71.
    float baseline = std::round(first - static_cast<float>(n) * lineHeight);
    float pen = LineStart(text, LineWidth(line, atlas));
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (i > 0) pen += atlas.Kerning(line[i - 1], line[i]);
      const AtlasGlyph& g = atlas.Get(line[i]);
      // A glyph without a page adds no quad but still advances the pen. The pen itself stays
      // fractional; only the quad's position is rounded.
      if (g.page >= 0)
        AddGlyph(text, g, std::round(pen) + g.offsetX, baseline - g.offsetY,
                 atlas.Pages()[static_cast<std::size_t>(g.page)], out);
      pen += g.advance;
    }
  }
}

}  // namespace engine::render
