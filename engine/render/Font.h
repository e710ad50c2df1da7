#pragma once
// A TrueType font file and its metrics at any pixel size (stb_truetype). Sizes are em sizes in
// pixels, as a UI font size is.
#include <memory>
#include <string>
#include <vector>

namespace engine::render {

struct GlyphBitmap {
  int width = 0, height = 0;
  int offsetX = 0, offsetY = 0;  // from the pen on the baseline to the top-left, y down
  std::vector<unsigned char> coverage;  // width * height, top row first
};

class Font {
 public:
  // Null when the file cannot be read or is no font.
  static std::shared_ptr<Font> Load(const std::string& file);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  float Ascent(float pixelSize) const;   // above the baseline, pixels
  float Descent(float pixelSize) const;  // below the baseline, pixels (positive)
  float LineHeight(float pixelSize) const;
  float Advance(char32_t codepoint, float pixelSize) const;
  float Kerning(char32_t left, char32_t right, float pixelSize) const;
  bool HasGlyph(char32_t codepoint) const;
  GlyphBitmap Rasterize(char32_t codepoint, float pixelSize) const;

 private:
  struct Impl;
  explicit Font(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace engine::render
