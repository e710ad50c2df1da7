/*
 * Turns text into a Shape, a distance function with bounds, using a TrueType font read into
 * memory. Text picks the scale from the cap height, has Layout build one distance field per
 * visible glyph along a moving pen, then centres the ink and returns a function that samples those
 * fields. That function shares ownership of the glyph fields and does not touch the Font again, so
 * a Shape may outlive the Font it came from.
 */
#include "tools/assetgen/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>

#include <stb_truetype.h>

namespace assetgen {

namespace {

struct GlyphField {
  int x0, y0, w, h;  // placement in the text's own pixel space, origin at the pen start
  std::vector<unsigned char> values;
};

// Field value on the glyph outline; larger values are inside, smaller ones outside.
constexpr float kOnEdge = 128;

}  // namespace

struct Font::Impl {
  std::vector<unsigned char> data;
  // Points into data after stbtt_InitFont, so data must not be changed or moved while info is in
  // use.
  stbtt_fontinfo info{};

  float ScaleFor(float capHeight) const {
    int x0, y0, x1, y1;
    stbtt_GetCodepointBox(&info, 'H', &x0, &y0, &x1, &y1);
    return capHeight / static_cast<float>(y1 - y0);
  }

  std::vector<GlyphField> Layout(const std::string& text, float scale, int padding) const {
    std::vector<GlyphField> glyphs;
    float pen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      // One byte is one code point from 0 to 255; UTF-8 sequences are not decoded. The cast keeps
      // bytes above 127 from turning negative.
      const int cp = static_cast<unsigned char>(text[i]);
      int advance, bearing;
      stbtt_GetCodepointHMetrics(&info, cp, &advance, &bearing);
      int w = 0, h = 0, xoff = 0, yoff = 0;
      // The value drops by kOnEdge / padding per pixel, reaching 0 at the padding's outer edge:
      // with padding 10, 12.8 per pixel.
      unsigned char* sdf = stbtt_GetCodepointSDF(&info, scale, cp, padding, static_cast<unsigned char>(kOnEdge),
                                                 kOnEdge / padding, &w, &h, &xoff, &yoff);
      // Glyphs without an outline, such as the space, give null here but still move the pen below.
      if (sdf) {
        // Rounds the position but not the pen itself, so rounding errors do not build up along the
        // line.
        glyphs.push_back({static_cast<int>(std::lround(pen)) + xoff, yoff, w, h,
                          std::vector<unsigned char>(sdf, sdf + static_cast<std::size_t>(w) * h)});
        stbtt_FreeSDF(sdf, nullptr);
      }
      pen += advance * scale;
      if (i + 1 < text.size()) {
        pen += stbtt_GetCodepointKernAdvance(&info, cp, static_cast<unsigned char>(text[i + 1])) * scale;
      }
    }
    return glyphs;
  }
};

Font::Font(const std::string& path) : impl_(std::make_unique<Impl>()) {
  std::ifstream in(path, std::ios::binary);
  impl_->data.assign(std::istreambuf_iterator<char>(in), {});
  // A file that cannot be opened leaves data empty and ends in the same exception as a malformed
  // font.
  if (impl_->data.empty() || !stbtt_InitFont(&impl_->info, impl_->data.data(), 0)) {
    throw std::runtime_error("cannot read font " + path);
  }
}

// Defined here because unique_ptr needs the complete Impl to destroy it.
Font::~Font() = default;

Shape Font::Text(const std::string& text, Vec2 centre, float capHeight, float reach) const {
  const int padding = static_cast<int>(std::ceil(reach)) + 2;
  auto glyphs = std::make_shared<std::vector<GlyphField>>(impl_->Layout(text, impl_->ScaleFor(capHeight), padding));
  if (glyphs->empty()) return {[](Vec2) { return 1e9f; }, {0, 0, 0, 0}};
  // Ink box (the fields' boxes less their padding), centred on `centre`.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const GlyphField& g : *glyphs) {
    x0 = std::min(x0, float(g.x0 + padding));
    y0 = std::min(y0, float(g.y0 + padding));
    x1 = std::max(x1, float(g.x0 + g.w - padding));
    y1 = std::max(y1, float(g.y0 + g.h - padding));
  }
  const Vec2 origin{centre.x - (x0 + x1) / 2, centre.y - (y0 + y1) / 2};
  const float perValue = padding / kOnEdge;
  auto distance = [glyphs, origin, perValue, padding](Vec2 p) {
    float best = std::numeric_limits<float>::max();
    for (const GlyphField& g : *glyphs) {
      const float lx = p.x - origin.x - g.x0 - 0.5f, ly = p.y - origin.y - g.y0 - 0.5f;
      const float cx = std::clamp(lx, 0.f, float(g.w - 1)), cy = std::clamp(ly, 0.f, float(g.h - 1));
      // Stops one short of the last sample so that ix + 1 and iy + 1 stay inside the field.
      const int ix = std::min(static_cast<int>(cx), g.w - 2), iy = std::min(static_cast<int>(cy), g.h - 2);
      const float fx = cx - ix, fy = cy - iy;
      auto at = [&](int x, int y) { return float(g.values[static_cast<std::size_t>(y) * g.w + x]); };
      const float v = (at(ix, iy) * (1 - fx) + at(ix + 1, iy) * fx) * (1 - fy) +
                      (at(ix, iy + 1) * (1 - fx) + at(ix + 1, iy + 1) * fx) * fy;
      const float outside = std::hypot(lx - cx, ly - cy);
      // Turns the value back into pixels, negative inside: with padding 10, a value of 64 is 64 *
      // 10 / 128 = 5 px outside. Beyond the field, the distance to its box is added. The minimum
      // joins the glyphs.
      best = std::min(best, (kOnEdge - v) * perValue + outside);
    }
    return best;
  };
  return {distance, Box{x0 + origin.x, y0 + origin.y, x1 + origin.x, y1 + origin.y}.Grow(padding)};
}

float Font::InkWidth(const std::string& text, float capHeight) const {
  const Shape s = Text(text, {0, 0}, capHeight, 1);
  // A reach of 1 gives a padding of 1 + 2 = 3, which Text adds on both sides of the ink; the 3
  // here must follow any change to that sum.
  return s.bounds.x1 - s.bounds.x0 - 2 * 3;
}

}  // namespace assetgen
