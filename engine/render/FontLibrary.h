#pragma once
// The user interface's fonts (regular and bold) and their glyph atlases, one per pixel size, so
// text is rasterised at the size it is drawn at. The least recently used atlases are dropped
// beyond a bound, so animated sizes cannot grow memory without end.
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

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

  // A best-fit question: the largest pixel size from `largest` down to `smallest` at which the
  // text fits a box of width x height pixels. Finding it measures the text at several sizes, so
  // the answers are kept until the text, the box or the sizes change.
  struct Fit {
    std::string_view text;
    float width, height;
    int largest, smallest;
    bool bold, wrap;
  };
  // The answer found before, or 0.
  int FoundFit(const Fit& fit) const;
  void RememberFit(const Fit& fit, int pixelSize);
  static constexpr std::size_t kMaxFits = 512;

 private:
  struct StoredFit {
    std::string text;
    float width, height;
    int largest, smallest;
    bool bold, wrap;
  };
  struct FitOrder {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const { return Key(a) < Key(b); }
    template <class F>
    static auto Key(const F& f) {
      return std::tuple(std::string_view(f.text), f.width, f.height, f.largest, f.smallest, f.bold, f.wrap);
    }
  };

  struct Entry {
    int pixelSize;
    bool bold;
    std::unique_ptr<GlyphAtlas> atlas;
  };
  FontPtr regular_;
  FontPtr bold_;
  std::list<Entry> atlases_;  // most recently used first
  std::map<StoredFit, int, FitOrder> fits_;
};

}  // namespace engine::render
