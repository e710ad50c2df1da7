/*
 * Works out pixels per UI unit from the scaler's mode and the screen.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float CanvasScaler::ScaleFor(const Screen& screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
  // Keeps zero or negative sizes out of the division and the logarithms.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.width <= 0 || screen.height <= 0) return 1;
  float logWidth = std::log2(static_cast<float>(screen.width) / referenceResolution.x);
  float logHeight = std::log2(static_cast<float>(screen.height) / referenceResolution.y);
  float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Ratios of 2 and 8 at a match of 0.5 have logs 1 and 3, so the scale is 4.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

bool CanvasScaler::TakeChanges() {
  return Remember(seen_, Settings{uiScaleMode, scaleFactor, referenceResolution, matchWidthOrHeight});
}

}  // namespace engine::ui
