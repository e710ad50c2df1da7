#pragma once
// Windowed harnesses and their screenshots, for the tests that look at what is drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "GameHarness.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Renderer.h"

struct Rgb {
  int r, g, b;
};

// The pixel at (x, y) of the screen, origin at the bottom left as the game counts.
inline Rgb PixelAt(const engine::render::Texture& image, int x, int y) {
  const auto& p = image.Pixels();
  std::size_t i = (static_cast<std::size_t>(image.Height() - 1 - y) * image.Width() + x) * 4;
  return {p[i], p[i + 1], p[i + 2]};
}

// A real window (no sound device needed).
inline HarnessOptions Windowed(HarnessOptions options = {}) {
  if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
  options.windowed = true;
  return options;
}

// The screens every look is checked at: a desktop and a phone held in landscape.
struct ScreenSize {
  int width, height;
};
inline constexpr ScreenSize kScreenSizes[] = {{1920, 1080}, {2340, 1080}};

// `options` in a real window of that size.
inline HarnessOptions WindowedAt(ScreenSize size, HarnessOptions options) {
  options.width = size.width;
  options.height = size.height;
  return Windowed(options);
}

// Lets the fades and the box animations of the last change finish: 1.2 s of the game's real-time
// clock. A windowed frame's step is cut short when the machine is slow, so the wall clock alone
// could give them less; and a loaded machine can spend the 1.2 s on one frame, which leaves an
// animation started by the end of another (the box grows once it has faded in) unplayed.
inline void Settle(GameHarness& game) {
  constexpr int kFewestFrames = 6;
  const double until = game.Context().GetTime().UnscaledNow() + 1.2;
  for (int frames = 0; frames < kFewestFrames || game.Context().GetTime().UnscaledNow() < until; ++frames)
    game.Server().RunFrame();
}

// Writes the window's frame to build/screenshots/<name>.png and reads it back.
inline engine::render::TexturePtr Screenshot(GameHarness& game, const std::string& name) {
  std::string dir = std::string(QUORVELLA_BINARY_DIR) + "/screenshots";
  std::filesystem::create_directories(dir);
  std::string path = dir + "/" + name + ".png";
  std::string error = game.Context().Find<engine::render::Renderer>()->SaveScreenshot(path);
  EXPECT_EQ(error, "");
  return engine::render::LoadImageFile(path);
}
