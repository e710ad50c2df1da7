// The roll game and the daily reward in a real window at 1920 x 1080 and at a phone's
// 2340 x 1080, written as screenshots (build/screenshots/<screen>-<width>.png) and read back.
#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"
#include "MenuSteps.h"
#include "ScreenshotSteps.h"
#include "game/core/UIManager.h"
#include "game/rewards/RandomNumber.h"
#include "game/rewards/RollMenuController.h"
#include "game/rewards/RollMenuView.h"

namespace {

HarnessOptions At(ScreenSize size) {
  HarnessOptions options;
  options.welcomeBonusTaken = true;
  return WindowedAt(size, options);
}

std::string Name(const char* screen, ScreenSize size) { return std::string(screen) + "-" + std::to_string(size.width); }

bool IsGreen(Rgb c) { return c.g > c.r + 40 && c.g > c.b + 40; }

// The screen pixel at the centre of the named object, moved by (dx, dy) pixels.
Rgb At(GameHarness& game, const engine::render::Texture& shot, const std::string& name, float dx = 0, float dy = 0) {
  auto found = engine::automation::FindByName(game.Context(), name);
  EXPECT_EQ(found.size(), 1u) << name;
  engine::Vec2 c = found.front()->GetComponent<engine::ui::RectTransform>()->ScreenCenter();
  return PixelAt(shot, int(c.x + dx), int(c.y + dy));
}

TEST(RewardsScreenshot, TheRollGameWithItsGuideAndStoppedOnAWin) {
  for (ScreenSize size : kScreenSizes) {
    SCOPED_TRACE(size.width);
    GameHarness game(At(size));
    Settle(game);
    Go(game, "Play");
    Go(game, "btnRollTile/btnRoll");
    Settle(game);
    engine::render::TexturePtr guide = Screenshot(game, Name("roll-guide", size));
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(IsGreen(At(game, *guide, "rectGuideFrame/btnClose", 130))) << "the guide's button";

    game.Ok({{"cmd", "click"}, {"name", "rectGuideFrame/btnClose"}});
    Settle(game);
    game.Ok({{"cmd", "click"}, {"name", "rollCard/btnRoll"}});
    while (game.State()["Roll"]["isRolling"]) game.Server().RunFrame();
    // Stopped on three sevens, however the slots fell.
    RollMenuController& roll = *UIManager::instance()->GetContoller<RollMenuController>(GameState::Roll);
    for (RandomNumber* slot : roll.rollMenuView->randomNumbers) {
      slot->winningNumber = 7;
      slot->numberImage->sprite = roll.rollMenuView->numberSprite[7];
    }
    roll.CheckAndGiveReward();
    // The sparkles in mid-flight: windowed frames are real time, however long each one takes.
    const double until = game.Context().GetTime().Now() + 0.4;
    while (game.Context().GetTime().Now() < until) game.Server().RunFrame();
    engine::render::TexturePtr win = Screenshot(game, Name("roll-win", size));
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(IsGreen(At(game, *win, "rollCard/btnRoll", 150))) << "the roll button takes presses again";
  }
}

TEST(RewardsScreenshot, TheDailyRewardWithOneDayClaimedAndTheNextWaiting) {
  for (ScreenSize size : kScreenSizes) {
    SCOPED_TRACE(size.width);
    GameHarness game(At(size));
    Settle(game);
    Go(game, "btnDailyReward");
    Settle(game);
    game.Ok({{"cmd", "click"}, {"name", "rewardView0/btnClaim"}});
    Settle(game);
    game.Ok({{"cmd", "click"}, {"name", "okButton"}});
    game.Ok({{"cmd", "clock"}, {"advance", 86400}});
    Settle(game);
    engine::render::TexturePtr shot = Screenshot(game, Name("daily", size));
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(IsGreen(At(game, *shot, "rewardView1/btnClaim", 70))) << "day 2 waits";
    EXPECT_TRUE(IsGreen(At(game, *shot, "rewardView0/imgClaimed"))) << "day 1 ticked";
  }
}

}  // namespace
