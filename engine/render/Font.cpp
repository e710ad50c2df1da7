/*
 * Reads a font file into memory and answers questions about it through stb_truetype: line metrics,
 * advances, kerning and glyph bitmaps. Load either returns a ready font or null, so the other
 * methods can rely on an initialised one. They scale font units to the requested pixel size on
 * each call and keep no cache.
 */
#include "engine/render/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>

namespace engine::render {

struct Font::Impl {
  std::vector<unsigned char> bytes;
  // Points into bytes, which must therefore neither change nor go away while the font is in use.
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;  // font units

  // The size is that of the em square, not ascent to descent: at 2048 units per em, 32 pixels give
  // a scale of 1/64.
  float Scale(float pixelSize) const { return stbtt_ScaleForMappingEmToPixels(&info, pixelSize); }
  int Glyph(char32_t c) const { return stbtt_FindGlyphIndex(&info, static_cast<int>(c)); }
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return nullptr;
  auto impl = std::make_unique<Impl>();
  // One read into a buffer of the file's size: no doubling copies while it grows.
  impl->bytes.resize(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)));
  // The file was opened at its end to learn its size, so go back before reading.
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(impl->bytes.data()), static_cast<std::streamsize>(impl->bytes.size())))
    return nullptr;
  const unsigned char* data = impl->bytes.data();
  // An empty file has no header to look at and is refused here; index 0 takes the first font of a
  // collection.
  int offset = impl->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(data, 0);
  if (offset < 0 || !stbtt_InitFont(&impl->info, data, offset)) return nullptr;
  stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
  return std::shared_ptr<Font>(new Font(std::move(impl)));
}

float Font::Ascent(float pixelSize) const { return impl_->ascent * impl_->Scale(pixelSize); }
// The stored descent is negative below the baseline; the sign is turned so callers get a positive
// distance. LineHeight subtracts it for the same reason.
float Font::Descent(float pixelSize) const { return -impl_->descent * impl_->Scale(pixelSize); }

float Font::LineHeight(float pixelSize) const {
  return (impl_->ascent - impl_->descent + impl_->lineGap) * impl_->Scale(pixelSize);
}

float Font::Advance(char32_t codepoint, float pixelSize) const {
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&impl_->info, impl_->Glyph(codepoint), &advance, &bearing);
  return advance * impl_->Scale(pixelSize);
}

float Font::Kerning(char32_t left, char32_t right, float pixelSize) const {
  // An adjustment to add to the left glyph's advance, negative when the pair moves closer.
  return stbtt_GetGlyphKernAdvance(&impl_->info, impl_->Glyph(left), impl_->Glyph(right)) * impl_->Scale(pixelSize);
}

bool Font::HasGlyph(char32_t codepoint) const { return impl_->Glyph(codepoint) != 0; }

GlyphBitmap Font::Rasterize(char32_t codepoint, float pixelSize) const {
  GlyphBitmap out;
  int glyph = impl_->Glyph(codepoint);
  float scale = impl_->Scale(pixelSize);
  int x0, y0, x1, y1;
  stbtt_GetGlyphBitmapBox(&impl_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
  out.width = x1 - x0;
  out.height = y1 - y0;
  // Offsets run from the pen position on the baseline to the bitmap's top left, y downwards, so y
  // is negative above the baseline.
  out.offsetX = x0;
  out.offsetY = y0;
  // A space, for example, has no pixels: it returns empty coverage.
  if (out.width <= 0 || out.height <= 0) return GlyphBitmap{0, 0, x0, y0, {}};
  out.coverage.resize(static_cast<std::size_t>(out.width) * out.height);
  stbtt_MakeGlyphBitmap(&impl_->info, out.coverage.data(), out.width, out.height, out.width, scale, scale, glyph);
  return out;
}

}  // namespace engine::render
