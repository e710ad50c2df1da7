// The main scene in a real window: the closed curtain over the board's place and a popup with its
// texts, written as a screenshot (build/screenshots/shell-popup.png) and read back.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameHarness.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Renderer.h"
#include "game/core/PopupController.h"

namespace {

struct Rgb {
  int r, g, b;
};

// The pixel at (x, y) of the screen, origin at the bottom left as the game counts.
Rgb PixelAt(const engine::render::Texture& image, int x, int y) {
  const auto& p = image.Pixels();
  std::size_t i = (static_cast<std::size_t>(image.Height() - 1 - y) * image.Width() + x) * 4;
  return {p[i], p[i + 1], p[i + 2]};
}

bool IsVelvet(Rgb c) { return c.r > 2 * c.g && c.r > 2 * c.b && c.r > 40; }
bool IsCream(Rgb c) { return c.r > 200 && c.g > 180 && c.b > 130; }
bool IsInk(Rgb c) { return c.r < 120 && c.g < 90 && c.b < 70; }

// How many pixels of the box `area` (game pixels) are the label ink.
int InkIn(const engine::render::Texture& image, engine::Rect area) {
  int n = 0;
  for (int y = int(area.y); y < int(area.y + area.height); ++y)
    for (int x = int(area.x); x < int(area.x + area.width); ++x) n += IsInk(PixelAt(image, x, y));
  return n;
}

TEST(ShellScreenshot, TheCurtainAndAPopupWithItsTextsOverTheBoardArea) {
  if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
  HarnessOptions options;
  options.windowed = true;
  GameHarness game(options);
  game.Step(0.3);
  PopupController::ShowPopup("SELL GOLD",
                             "SELL 2(kg) OF GOLD ON CURRENT GOLD RATE 30 coins/g. YOU'LL GET A TOTAL OF 75000 COINS",
                             "YES", "NO", true, true, true, {}, {});
  game.Step(0.6);

  std::string dir = std::string(QUORVELLA_BINARY_DIR) + "/screenshots";
  std::filesystem::create_directories(dir);
  std::string path = dir + "/shell-popup.png";
  auto* renderer = game.Context().Find<engine::render::Renderer>();
  ASSERT_EQ(renderer->SaveScreenshot(path), "");
  engine::render::TexturePtr shot = engine::render::LoadImageFile(path);
  ASSERT_NE(shot, nullptr);
  ASSERT_EQ(shot->Width(), 1920);
  ASSERT_EQ(shot->Height(), 1080);

  // The curtain fills the sides, shaded by the popup layer but still velvet.
  EXPECT_TRUE(IsVelvet(PixelAt(*shot, 100, 540)));
  EXPECT_TRUE(IsVelvet(PixelAt(*shot, 1820, 540)));
  // The box's cream card in the middle, its title and message in ink, its buttons below.
  EXPECT_TRUE(IsCream(PixelAt(*shot, 960, 700)));
  EXPECT_GT(InkIn(*shot, {760, 800, 400, 90}), 300) << "the title is drawn";
  EXPECT_GT(InkIn(*shot, {560, 460, 800, 220}), 1500) << "the message is drawn";
  Rgb yes = PixelAt(*shot, 960 - 150 - 100, 540 - 322);
  EXPECT_GT(yes.g, yes.r) << "the green OK button";
}

}  // namespace
