/*
 * Checks how SDL events turn into input. The helpers build events by hand, QueueSdlEvent
 * translates and queues them for the given surface, and a frame makes the result readable.
 * Positions are scaled from window points to pixels and turned upside down, since SDL counts y
 * from the top and Input from the bottom. The return value tells whether the event was input at
 * all.
 */
#include "engine/input/SdlInput.h"

#include <gtest/gtest.h>

namespace engine::input {
namespace {

class SdlInputTest : public ::testing::Test {
 protected:
  // A window of 960 x 540 points drawn at 1920 x 1080 pixels (a high-density display).
  SdlSurface surface{{960, 540}, {1920, 1080}};
  Context ctx;
  // Taken from ctx, which therefore has to be declared above it.
  Input& input = Input::Of(ctx);
  void Frame() { ctx.Frame(1.0f / 60); }
};

// The which field names the mouse that sent the event; SDL uses a special id there for mouse
// events it makes up from touches.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

// Inside this namespace the function hides the enum of the same name. Key::Escape still finds the
// enum, because lookup before :: skips functions, but a plain use as a type needs the full name,
// as in KeyCodes below.
SDL_Event Key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

TEST_F(SdlInputTest, MouseBecomesPixelsFromTheBottomLeft) {
  EXPECT_TRUE(QueueSdlEvent(input, MouseButton(SDL_MOUSEBUTTONDOWN, 100, 40), surface));
  Frame();
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  // The scale is 1920 / 960 = 2, so x is 200 and y is 80 pixels from the top, or 1000 from the
  // bottom.
  EXPECT_EQ(input.MousePosition(), Vec2(200, 1080 - 80));
}

// A letterboxed screen starts above the bar: positions are the screen's, not the window's.
TEST_F(SdlInputTest, PointsOverALetterboxedScreenCountFromItsBottom) {
  // The third value is the height of the bar below the screen. The click is 750 from the top of
  // the window, 274 from its bottom, and so 50 above the bar.
  SdlSurface upright{{768, 1024}, {768, 1024}, 224};
  QueueSdlEvent(input, MouseButton(SDL_MOUSEBUTTONDOWN, 100, 1024 - 224 - 50), upright);
  Frame();
  EXPECT_EQ(input.MousePosition(), Vec2(100, 50));
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.5f;
  QueueSdlEvent(input, e, upright);
  Frame();
  ASSERT_EQ(input.TouchCount(), 1);
  // Finger positions run from 0 to 1 across the window: 0.5 * 768 = 384, and 0.5 * 1024 = 512,
  // less the bar of 224.
  EXPECT_EQ(input.Touches()[0].position, Vec2(384, 512 - 224)) << "the middle of the window is the screen's";
}

TEST_F(SdlInputTest, MouseMadeUpFromTouchesIsDropped) {
  // The finger's own event already drives the mouse button, so taking this one too would count a
  // tap twice.
  QueueSdlEvent(input, MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID), surface);
  Frame();
  EXPECT_FALSE(input.GetMouseButtonDown(0));
}

TEST_F(SdlInputTest, FingersBecomeTouchesThatDriveTheMouse) {
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 4;
  e.tfinger.x = 0.25f;
  e.tfinger.y = 0.25f;
  QueueSdlEvent(input, e, surface);
  Frame();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.Touches()[0].fingerId, 4);
  // 0.25 * 1920 = 480 across, and 1080 - 0.25 * 1080 = 810 up from the bottom.
  EXPECT_EQ(input.Touches()[0].position, Vec2(480, 810));
  EXPECT_TRUE(input.GetMouseButtonDown(0));
}

TEST_F(SdlInputTest, BackspaceRepeatsInTheTextButNotAsAKeyPress) {
  QueueSdlEvent(input, Key(SDL_KEYDOWN, SDLK_BACKSPACE), surface);
  // A repeat adds another backspace to the text, so a held key goes on deleting. Return adds a
  // newline the same way, though SDL sends no text event for either here.
  QueueSdlEvent(input, Key(SDL_KEYDOWN, SDLK_BACKSPACE, true), surface);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "x");
  QueueSdlEvent(input, text, surface);
  QueueSdlEvent(input, Key(SDL_KEYDOWN, SDLK_RETURN), surface);
  Frame();
  EXPECT_EQ(input.InputString(), "\b\bx\n");
  EXPECT_TRUE(input.GetKeyDown(Key::Backspace));
  EXPECT_TRUE(input.GetKeyDown(Key::Return));
}

TEST_F(SdlInputTest, KeyCodes) {
  struct Case {
    SDL_Keycode sym;
    // Written in full because the helper function above hides the short name.
    engine::input::Key key;
  } cases[] = {{SDLK_a, Key::A},           {SDLK_z, Key::Z},         {SDLK_0, Key::Digit0},
               {SDLK_9, Key::Digit9},      {SDLK_F12, Key::F12},     {SDLK_ESCAPE, Key::Escape},
               {SDLK_AC_BACK, Key::Escape}, {SDLK_LEFT, Key::Left},   {SDLK_CAPSLOCK, Key::Unknown}};
  // The back key of Android counts as Escape, and a key with no counterpart gives Unknown.
  for (const Case& c : cases) EXPECT_EQ(KeyFromSdl(c.sym), c.key) << SDL_GetKeyName(c.sym);
}

TEST_F(SdlInputTest, OtherEventsAreNoInput) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  // A false result lets the caller tell such events from those that were queued.
  EXPECT_FALSE(QueueSdlEvent(input, e, surface));
}

}  // namespace
}  // namespace engine::input
