#pragma once
// The game is laid out for landscape shapes from 4:3 to 21:9 and wider: a window narrower than 4:3
// (a phone turned upright, a tall desktop window) shows the game at 4:3 across its width, centred,
// with black bars above and below.
#include "engine/core/Context.h"

namespace engine::app {

inline constexpr int kNarrowestWidth = 4;   // of the narrowest shape, width : height
inline constexpr int kNarrowestHeight = 3;

// Sets the screen's size and bars for a window drawable of `width` x `height` pixels.
void FitScreenToWindow(Screen& screen, int width, int height);

}  // namespace engine::app
