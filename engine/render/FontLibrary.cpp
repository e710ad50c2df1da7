/*
 * Keeps one glyph atlas per pixel size and weight in order of use, and remembers best-fit sizes in
 * a map that is emptied when full.
 */
#include "engine/render/FontLibrary.h"

namespace engine::render {

FontLibrary::FontLibrary(FontPtr regular, FontPtr bold) : regular_(std::move(regular)), bold_(std::move(bold)) {}

std::unique_ptr<FontLibrary> FontLibrary::LoadDefault() {
  FontPtr regular = Font::Load(kDefaultFontFile);
  if (!regular) return nullptr;
  return std::make_unique<FontLibrary>(regular, Font::Load(kDefaultBoldFontFile));
}

GlyphAtlas& FontLibrary::Atlas(int pixelSize, bool bold) {
  // Without a bold font the key becomes regular, so both requests share one atlas.
  bool useBold = bold && bold_;
  for (auto it = atlases_.begin(); it != atlases_.end(); ++it) {
    if (it->pixelSize != pixelSize || it->bold != useBold) continue;
    // Relinks the list node without moving the atlas, so references to it stay good.
    atlases_.splice(atlases_.begin(), atlases_, it);
    return *atlases_.front().atlas;
  }
  // Eviction destroys the atlas, ending any reference handed out for it.
  if (atlases_.size() >= kMaxAtlases) atlases_.pop_back();
  atlases_.push_front({pixelSize, useBold, std::make_unique<GlyphAtlas>(useBold ? bold_ : regular_, pixelSize)});
  return *atlases_.front().atlas;
}

int FontLibrary::FoundFit(const Fit& fit) const {
  auto it = fits_.find(fit);
  return it == fits_.end() ? 0 : it->second;
}

void FontLibrary::RememberFit(const Fit& fit, int pixelSize) {
  if (fits_.size() >= kMaxFits) fits_.clear();  // texts that change all the time (a counter) cannot grow it without end
  fits_.emplace(StoredFit{std::string(fit.text), fit.width, fit.height, fit.largest, fit.smallest, fit.bold, fit.wrap}, pixelSize);
}

}  // namespace engine::render
