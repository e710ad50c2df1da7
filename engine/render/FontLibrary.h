#pragma once
// The user interface's fonts (regular and bold) and their glyph atlases, one per pixel size, so
// text is rasterised at the size it is drawn at. The least recently used atlases are dropped
// beyond a bound, so animated sizes cannot grow memory without end.
#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"

namespace engine::render {

inline constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kDefaultBoldFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class FontLibrary {
 public:
  static constexpr std::size_t kMaxAtlases = 24;

  // `bold` may be null: bold text then uses the regular font.
  FontLibrary(FontPtr regular, FontPtr bold);
  // DejaVu Sans; null when the font files are missing.
  static std::unique_ptr<FontLibrary> LoadDefault();

  const Font& GetFont(bool bold) const { return bold && bold_ ? *bold_ : *regular_; }
  GlyphAtlas& Atlas(int pixelSize, bool bold);
  std::size_t AtlasCount() const { return atlases_.size(); }

 private:
  struct Entry {
    int pixelSize;
    bool bold;
    std::unique_ptr<GlyphAtlas> atlas;
  };
  FontPtr regular_;
  FontPtr bold_;
  std::list<Entry> atlases_;  // most recently used first
};

}  // namespace engine::render
