// The main scene in a real window: the curtain over the board's sides and a popup with its
// texts, written as a screenshot (build/screenshots/shell-popup.png) and read back.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "KitSample.h"
#include "ScreenshotSteps.h"
#include "game/core/GameManager.h"
#include "game/core/PopupController.h"

namespace {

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
  HarnessOptions quiet;
  quiet.welcomeBonusTaken = true;  // no welcome offer over this message
  GameHarness game(Windowed(quiet));
  game.Step(0.3);
  PopupController::ShowPopup("SELL GOLD",
                             "SELL 2(kg) OF GOLD ON CURRENT GOLD RATE 30 coins/g. YOU'LL GET A TOTAL OF 75000 COINS",
                             "YES", "NO", true, true, true, {}, {});
  Settle(game);

  engine::render::TexturePtr shot = Screenshot(game, "shell-popup");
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
  // The box fits its two-line message: the buttons sit at its bottom, under the message.
  auto* popup = GameManager::instance()->popupController;
  engine::Rect box = popup->rectPopupPanel->ScreenBounds();
  EXPECT_LT(box.height, 860) << "a box sized to its message";
  engine::Vec2 ok = popup->okButton->GetComponent<engine::ui::RectTransform>()->ScreenCenter();
  EXPECT_LT(ok.y - box.y, 160) << "the buttons at the box's bottom";
  Rgb yes = PixelAt(*shot, int(ok.x) - 100, int(ok.y));
  EXPECT_GT(yes.g, yes.r) << "the green OK button";
}

// The kit's controls over the curtain: the felt panel, the gold button, the slider's gold fill up
// to its handle and the input field's light box.
TEST(ShellScreenshot, TheKitsControlsOverTheCurtain) {
  Kit kit;
  HarnessOptions options = Windowed();
  options.extend = [&kit](engine::Scene& scene) { BuildKit(scene, kit); };
  GameHarness game(options);
  kit.slider->SetValue(0.6f);
  kit.field->SetText("Player4071");
  game.Step(0.3);
  engine::render::TexturePtr shot = Screenshot(game, "ui-kit");
  ASSERT_NE(shot, nullptr);
  auto centreOf = [](engine::ui::Selectable* control) {
    engine::Vec2 c = control->GetComponent<engine::ui::RectTransform>()->ScreenCenter();
    return std::pair<int, int>{int(c.x), int(c.y)};
  };
  auto [bx, by] = centreOf(kit.button);
  Rgb gold = PixelAt(*shot, bx - 120, by);
  EXPECT_TRUE(gold.r > 180 && gold.g > 120 && gold.b < 110) << gold.r << "," << gold.g << "," << gold.b;
  auto [sx, sy] = centreOf(kit.slider);
  Rgb fill = PixelAt(*shot, sx - 200, sy);
  EXPECT_TRUE(fill.r > 150 && fill.g > 100 && fill.b < 100) << "gold fill left of the handle";
  Rgb track = PixelAt(*shot, sx + 300, sy);
  EXPECT_LT(track.r + track.g + track.b, 250) << "dark track beyond it";
  auto [fx, fy] = centreOf(kit.field);
  EXPECT_GT(InkIn(*shot, {float(fx - 340), float(fy - 30), 400, 60}), 200) << "the typed name";
}

}  // namespace
