/*
 * Translates SDL events into calls on Input's queue methods; no input state is kept here.
 * QueueSdlEvent picks the handler by event type, converts positions with the surface passed in
 * with the event, and maps SDL's button and key codes to the engine's. Codes without a counterpart
 * become -1 or Key::Unknown, which the queue methods drop, yet the event still counts as handled.
 */
#include "engine/input/SdlInput.h"

#include <SDL2/SDL_touch.h>

namespace engine::input {
namespace {
// Scales points to pixels, then flips y and takes off the bar below the screen. With an 800x600
// window, 1600x1200 pixels and originY 40, the point (100, 50) gives x = 200 and y = 1200 - 100 -
// 40 = 1060. A window size of zero falls back to a scale of 1 rather than dividing by it.
Vec2 FromWindow(const SdlSurface& s, int x, int y) {
  float sx = s.windowSize.x > 0 ? s.pixelSize.x / s.windowSize.x : 1.0f;
  float sy = s.windowSize.y > 0 ? s.pixelSize.y / s.windowSize.y : 1.0f;
  return {static_cast<float>(x) * sx, s.pixelSize.y - static_cast<float>(y) * sy - s.originY};
}

Vec2 FromTouch(const SdlSurface& s, float x, float y) {
  return {x * s.pixelSize.x, (1.0f - y) * s.pixelSize.y - s.originY};
}

int MouseButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// Relies on Key listing A to Z, Digit0 to Digit9 and F1 to F12 without gaps and in SDL's order:
// SDLK_3 is 3 past SDLK_0, so it becomes Digit0 + 3. Reordering those enumerators breaks the
// mapping.
Key Offset(Key first, int offset) { return static_cast<Key>(static_cast<int>(first) + offset); }

bool QueueKeyboard(Input& input, const SDL_KeyboardEvent& k) {
  bool down = k.type == SDL_KEYDOWN;
  // Editing keys also go into the typed text, repeats included, so that holding backspace erases.
  if (down && k.keysym.sym == SDLK_BACKSPACE) input.QueueText("\b");
  if (down && (k.keysym.sym == SDLK_RETURN || k.keysym.sym == SDLK_KP_ENTER)) input.QueueText("\n");
  // A repeat is no new press, so only the first key-down and the release are queued as key
  // changes.
  if (!k.repeat) input.QueueKey(KeyFromSdl(k.keysym.sym), down);
  return true;
}
}  // namespace

Key KeyFromSdl(SDL_Keycode code) {
  if (code >= SDLK_a && code <= SDLK_z) return Offset(Key::A, code - SDLK_a);
  if (code >= SDLK_0 && code <= SDLK_9) return Offset(Key::Digit0, code - SDLK_0);
  if (code >= SDLK_F1 && code <= SDLK_F12) return Offset(Key::F1, code - SDLK_F1);
  switch (code) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Return;
    // The Android back button arrives as SDLK_AC_BACK and acts as Escape.
    case SDLK_ESCAPE: case SDLK_AC_BACK: return Key::Escape;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RCTRL: return Key::RightControl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    default: return Key::Unknown;
  }
}

bool QueueSdlEvent(Input& input, const SDL_Event& event, const SdlSurface& surface) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
      input.QueuePointerMove(FromWindow(surface, event.motion.x, event.motion.y));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID) return true;
      input.QueueMouseButton(MouseButton(event.button.button), event.type == SDL_MOUSEBUTTONDOWN,
                             FromWindow(surface, event.button.x, event.button.y));
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      TouchPhase phase = event.type == SDL_FINGERDOWN   ? TouchPhase::Began
                         : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                      : TouchPhase::Moved;
      input.QueueTouch(event.tfinger.fingerId, phase, FromTouch(surface, event.tfinger.x, event.tfinger.y));
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return QueueKeyboard(input, event.key);
    case SDL_TEXTINPUT:
      input.QueueText(event.text.text);
      return true;
    default:
      return false;
  }
}

}  // namespace engine::input
