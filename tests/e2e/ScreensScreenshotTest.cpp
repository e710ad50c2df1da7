// The menu screens in a real window at 1920 x 1080 and at a phone's 2340 x 1080, written as
// screenshots (build/screenshots/<screen>-<width>.png) and read back.
#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"
#include "MenuSteps.h"
#include "ScreenshotSteps.h"
#include "TestScreen.h"
#include "engine/ads/BuiltInAdsProvider.h"

namespace {

// A test screen on the in-game slot, leading to the pause, lets the pause be reached without
// playing a turn.
HarnessOptions At(ScreenSize size) {
  HarnessOptions options;
  options.welcomeBonusTaken = true;
  options.extend = [](engine::Scene& scene) { AddTestScreen(scene, GameState::InGame, GameState::Pause); };
  return WindowedAt(size, options);
}

// Joins screen and width, for example "menu-1920", so the pictures of the two sizes do not
// overwrite each other.
std::string Name(const char* screen, ScreenSize size) { return std::string(screen) + "-" + std::to_string(size.width); }

// Green has to lead both other channels by more than 40, so a grey or a washed-out pixel fails:
// 60, 140, 50 passes and 120, 140, 110 does not.
bool IsGreen(Rgb c) { return c.g > c.r + 40 && c.g > c.b + 40; }
bool IsGold(Rgb c) { return c.r > 170 && c.g > 120 && c.b < 110; }

// The screen pixel `dx` pixels right of the centre of the named control (beside its label).
Rgb Beside(GameHarness& game, const engine::render::Texture& shot, const std::string& name, float dx) {
  auto found = engine::automation::FindByName(game.Context(), name);
  EXPECT_EQ(found.size(), 1u) << name;
  engine::Vec2 c = found.front()->GetComponent<engine::ui::RectTransform>()->ScreenCenter();
  return PixelAt(shot, int(c.x + dx), int(c.y));
}

TEST(ScreensScreenshot, TheMainMenuTheBoardSelectionAndThePause) {
  // Each size gets a game and a window of its own, so nothing carries over from the size before.
  for (ScreenSize size : kScreenSizes) {
    SCOPED_TRACE(size.width);
    GameHarness game(At(size));
    Settle(game);
    engine::render::TexturePtr menu = Screenshot(game, Name("menu", size));
    // A picture that could not be read back is null, so this has to stop the test before the
    // pixels are read.
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Width(), size.width);
    EXPECT_TRUE(IsGreen(Beside(game, *menu, "MainMenuPanel/Play", 220))) << "the play button";
    EXPECT_TRUE(IsGold(Beside(game, *menu, "btnRewardAndCoin", 240)));

    Go(game, "Play");
    Settle(game);
    Go(game, "btnPlay");
    Settle(game);
    engine::render::TexturePtr boards = Screenshot(game, Name("boards", size));
    ASSERT_NE(boards, nullptr);
    EXPECT_TRUE(IsGold(Beside(game, *boards, "marketView1/btnBuy", 145)));
    EXPECT_TRUE(IsGreen(Beside(game, *boards, "marketView0/btnSelect", 130)));

    // Set before the advertisement comes up. Its close button is clicked after one Settle of about
    // 1.2 s, which a countdown of 0.3 s fits into.
    engine::ads::BuiltInAdsProvider::Of(game.Context())->countdownSeconds = 0.3f;
    Go(game, "marketView0/btnSelect");
    Settle(game);
    // On the way from the board to the pause an advertisement appears, and it has to be closed
    // before the pause can be pictured.
    Go(game, "InGamePanel/btnNext");
    Settle(game);
    game.Ok({{"cmd", "click"}, {"name", "btnCloseAd"}});
    Settle(game);
    engine::render::TexturePtr pause = Screenshot(game, Name("pause", size));
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(IsGreen(Beside(game, *pause, "Resume", 200)));
  }
}

}  // namespace
