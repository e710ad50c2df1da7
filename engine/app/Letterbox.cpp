/*
 * Limits the game's height in windows narrower than 4:3.
 */
#include "engine/app/Letterbox.h"

namespace engine::app {

void FitScreenToWindow(Screen& screen, int width, int height) {
  screen.width = width;
  screen.height = height;
  screen.originY = 0;
  // Cross-multiplying avoids fractions: 600 x 900 compares 1800 with 3600, giving height 450 and
  // originY 225.
  if (width <= 0 || height <= 0 || width * kNarrowestHeight >= height * kNarrowestWidth) return;
  screen.height = width * kNarrowestHeight / kNarrowestWidth;
  screen.originY = (height - screen.height) / 2;
}

}  // namespace engine::app
