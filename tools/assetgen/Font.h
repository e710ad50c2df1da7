#pragma once
// Text as a shape, from the signed distance fields stb_truetype makes of each glyph.
#include <memory>
#include <string>
#include <vector>

#include "tools/assetgen/Shape.h"

namespace assetgen {

class Font {
 public:
  explicit Font(const std::string& ttfPath);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // `text` with its ink centred on `centre`; the capital letters are `capHeight` pixels tall.
  // The field reaches `reach` pixels outside the letters, enough for outlines and shadows.
  Shape Text(const std::string& text, Vec2 centre, float capHeight, float reach = 8) const;
  // Ink width of `text` at that cap height, to fit labels into their place.
  float InkWidth(const std::string& text, float capHeight) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace assetgen
