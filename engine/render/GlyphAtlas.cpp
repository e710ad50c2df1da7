/*
 * Packs glyph bitmaps onto texture pages from left to right in rows (shelves), and remembers
 * glyphs, advances and kerning so the font is asked once for each. Get rasterises a glyph it
 * hasn't met and hands it to Place, which copies it at the pen and opens a page through NewPage
 * when the last one has no room. New glyphs go on the last page only, since the pen and shelf
 * height describe that page alone.
 */
#include "engine/render/GlyphAtlas.h"

#include <algorithm>
#include <bit>

namespace engine::render {
namespace {
constexpr int kPadding = 1;  // empty pixels around each glyph so filtering never bleeds

constexpr int kLargestPage = 2048;

// Room for a couple of dozen glyphs of the size: most texts use few letters.
int FirstPageSideFor(int pixelSize) {
  // Four glyph heights per side, rounded up to a power of two: size 20 gives 80, then 128.
  auto side = std::bit_ceil(static_cast<unsigned>(std::max(1, pixelSize) * 4));
  return std::clamp(static_cast<int>(side), 64, kLargestPage);
}
}  // namespace

GlyphAtlas::GlyphAtlas(FontPtr font, int pixelSize)
    : font_(std::move(font)), pixelSize_(std::max(1, pixelSize)), pageSide_(FirstPageSideFor(pixelSize_)) {}

float GlyphAtlas::Advance(char32_t codepoint) {
  auto it = advances_.find(codepoint);
  if (it == advances_.end())
    it = advances_.emplace(codepoint, font_->Advance(codepoint, static_cast<float>(pixelSize_))).first;
  return it->second;
}

// The returned reference stays valid as more glyphs are added, because an unordered_map doesn't
// move its elements when it rehashes.
const AtlasGlyph& GlyphAtlas::Get(char32_t codepoint) {
  auto it = glyphs_.find(codepoint);
  if (it != glyphs_.end()) return it->second;
  auto size = static_cast<float>(pixelSize_);
  GlyphBitmap bitmap = font_->Rasterize(codepoint, size);
  // A glyph without coverage keeps page -1 and takes no room, yet its metrics are still filled in
  // below.
  AtlasGlyph glyph = bitmap.coverage.empty() ? AtlasGlyph{} : Place(bitmap);
  glyph.width = bitmap.width;
  glyph.height = bitmap.height;
  glyph.offsetX = bitmap.offsetX;
  glyph.offsetY = bitmap.offsetY;
  glyph.advance = Advance(codepoint);
  return glyphs_.emplace(codepoint, glyph).first->second;
}

float GlyphAtlas::Kerning(char32_t left, char32_t right) {
  // The left glyph sits in the high 32 bits, so AV and VA get different keys.
  std::uint64_t key = (static_cast<std::uint64_t>(left) << 32) | right;
  auto it = kerning_.find(key);
  if (it != kerning_.end()) return it->second;
  float k = font_->Kerning(left, right, static_cast<float>(pixelSize_));
  kerning_.emplace(key, k);
  return k;
}

void GlyphAtlas::NewPage(int minimumSide) {
  if (!pages_.empty()) pageSide_ = std::min(pageSide_ * 2, kLargestPage);
  // A glyph too large for the usual side gets a page big enough for it; pageSide_ keeps its value,
  // so later pages don't grow from that one.
  int side = std::max(pageSide_, static_cast<int>(std::bit_ceil(static_cast<unsigned>(minimumSide))));
  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(side) * side, 0);
  pages_.push_back(std::make_shared<Texture>(side, side, PixelFormat::Coverage8, std::move(coverage), "glyphs"));
  penX_ = kPadding;
  penY_ = kPadding;
  shelfHeight_ = 0;
}

AtlasGlyph GlyphAtlas::Place(const GlyphBitmap& bitmap) {
  int w = bitmap.width + kPadding, h = bitmap.height + kPadding;
  if (pages_.empty()) NewPage(std::max(w, h) + kPadding);
  int side = pages_.back()->Width();
  if (penX_ + w > side) {  // next shelf
    penX_ = kPadding;
    penY_ += shelfHeight_;
    shelfHeight_ = 0;
  }
  // The width is tested too, as a glyph wider than the page fails even at the start of an empty
  // shelf.
  if (penY_ + h > side || w + kPadding > side) {
    NewPage(std::max(w, h) + kPadding);
    side = pages_.back()->Width();
  }
  Texture& page = *pages_.back();
  auto& pixels = page.MutablePixels();
  for (int y = 0; y < bitmap.height; ++y)
    for (int x = 0; x < bitmap.width; ++x)
      pixels[static_cast<std::size_t>(penY_ + y) * side + penX_ + x] =
          bitmap.coverage[static_cast<std::size_t>(y) * bitmap.width + x];
  AtlasGlyph glyph;
  glyph.page = static_cast<int>(pages_.size()) - 1;
  auto s = static_cast<float>(side);
  glyph.uv = {penX_ / s, penY_ / s, bitmap.width / s, bitmap.height / s};
  penX_ += w;
  shelfHeight_ = std::max(shelfHeight_, h);
  return glyph;
}

}  // namespace engine::render
