#pragma once
// Turns the window's SDL events into queued input. Mouse coordinates come in window points with
// the origin at the top left; touches in 0..1 of the window. Both become pixels of the drawing
// surface with the origin at the bottom left.
#include <SDL2/SDL_events.h>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine::input {

struct SdlSurface {
  Vec2 windowSize;  // window points (SDL_GetWindowSize)
  Vec2 pixelSize;   // drawable pixels (SDL_GL_GetDrawableSize)
  float originY = 0;  // pixels of letterbox bar under the game's screen (Screen::originY)
};

// Queues what `event` says about input; false when it is no input event. Mouse events that SDL
// makes up from touches are dropped: the touches themselves drive the mouse.
bool QueueSdlEvent(Input& input, const SDL_Event& event, const SdlSurface& surface);

Key KeyFromSdl(SDL_Keycode code);

}  // namespace engine::input
