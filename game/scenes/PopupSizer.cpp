#include "game/scenes/PopupSizer.h"

#include <algorithm>
#include <cmath>

namespace {
// The message's letters are capitals of the bold face: about this many ems wide on average. An
// estimate is enough: the message shrinks to fit where it runs longer.
constexpr float kAverageAdvance = 0.68f;  // ems
constexpr float kLineHeight = 1.17f;      // ems

int LinesOf(const std::string& text, float charactersPerLine) {
  int lines = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = std::min(text.find('\n', start), text.size());
    lines += std::max(1, int(std::ceil(float(end - start) / charactersPerLine)));
    start = end + 1;
  }
  return lines;
}
}  // namespace

float PopupSizer::HeightFor(const std::string& text) const {
  if (!message || text.empty()) return minimumHeight;
  float size = message->resizeTextForBestFit ? message->resizeTextMaxSize : message->fontSize;
  float perLine = std::max(1.0f, messageWidth / (size * kAverageAdvance));
  float height = fixedHeight + float(LinesOf(text, perLine)) * size * kLineHeight;
  return std::clamp(height, minimumHeight, maximumHeight);
}

void PopupSizer::LateUpdate() {
  if (!box || !message || (sized_ && message->text == sizedFor_)) return;
  sized_ = true;
  sizedFor_ = message->text;
  box->sizeDelta = {width, HeightFor(sizedFor_)};
}
