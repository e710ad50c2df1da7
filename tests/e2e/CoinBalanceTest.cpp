// The player's coins on the menus before a board is chosen, kept current.
#include <gtest/gtest.h>

#include "MenuSteps.h"
#include "game/core/NumberFormat.h"

namespace {

std::string BalanceOn(GameHarness& game, const std::string& panel) {
  return TextOf(game, panel + "/rectCoinBalance/txtCoins");
}

TEST(CoinBalanceTest, TheMainMenuRewardMenuAndBoardSelectionShowTheCoins) {
  HarnessOptions options;
  options.welcomeBonusTaken = true;
  GameHarness game(options);
  game.Step(0.5);
  EXPECT_EQ(BalanceOn(game, "MainMenuPanel"), FormatN0(Coins()));
  // Whatever changes the coins (a reward, an advertisement) shows at once.
  Player().playerData().coins = 1234567;
  game.Step(0.1);
  EXPECT_EQ(BalanceOn(game, "MainMenuPanel"), "1,234,567");
  Go(game, "Play");
  EXPECT_EQ(BalanceOn(game, "RewardPanel"), "1,234,567");
  Go(game, "btnPlay");
  Player().playerData().coins = 0;
  game.Step(0.1);
  EXPECT_EQ(BalanceOn(game, "LevelMenuPanel"), "0");
}

}  // namespace
