#pragma once
// The glyphs of one font at one pixel size, rasterised when first drawn into coverage pages
// (white at that alpha); measuring text only reads advances. Pages never move their glyphs; a
// full page is followed by a new one of twice its side (small at first: most texts use few
// letters).
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"

namespace engine::render {

struct AtlasGlyph {
  int page = -1;                 // -1: nothing to draw (a space)
  Rect uv;                       // on the page, origin top-left: x, y of the top-left corner, size
  int width = 0, height = 0;     // pixels
  int offsetX = 0, offsetY = 0;  // from the pen on the baseline to the top-left, y down
  float advance = 0;             // pixels
};

class GlyphAtlas {
 public:
  GlyphAtlas(FontPtr font, int pixelSize);

  // The glyph rasterised onto a page.
  const AtlasGlyph& Get(char32_t codepoint);
  // Pixels the pen moves after the glyph, without rasterising it.
  float Advance(char32_t codepoint);
  // Pixels to add between the two glyphs (kept once looked up).
  float Kerning(char32_t left, char32_t right);
  int PixelSize() const { return pixelSize_; }
  const Font& GetFont() const { return *font_; }
  const std::vector<TexturePtr>& Pages() const { return pages_; }

 private:
  AtlasGlyph Place(const GlyphBitmap& bitmap);
  void NewPage(int minimumSide);

  FontPtr font_;
  int pixelSize_;
  int pageSide_;
  std::unordered_map<char32_t, AtlasGlyph> glyphs_;
  std::unordered_map<char32_t, float> advances_;
  std::unordered_map<std::uint64_t, float> kerning_;
  std::vector<TexturePtr> pages_;
  int penX_ = 0, penY_ = 0, shelfHeight_ = 0;  // packing on the last page
};

}  // namespace engine::render
