// Losing every coin refills the purse with 1,000, and the result screen says so.
#include <gtest/gtest.h>

#include <algorithm>

#include "TurnSteps.h"
#include "game/play/InGameController.h"

namespace {

// Plays whole turns on seeds 1 to 8, stopping as soon as both a loss and a win have been seen,
// since the dice decide which branch a seed checks.
TEST(PurseRefillTest, TheResultScreenTellsThePlayerThePurseWasRefilled) {
  int losses = 0, wins = 0;
  for (std::uint64_t seed = 1; seed <= 8 && (losses == 0 || wins == 0); ++seed) {
    SCOPED_TRACE(seed);
    GameHarness game(TurnOptions(seed));
    game.Step(0.5);
    // The stake below equals the whole purse, so 100 - 100 leaves 0 and a lost turn ends with no
    // coins.
    Player().playerData().coins = 100;
    EnterBoard(game, 0);
    Stake(game, "RED", "100");
    ASSERT_EQ(Coins(), 0);
    Pull(game, true);
    GameHarness::Json result = WaitForResult(game);
    const std::vector<std::string> dice = DiceColors(result);
    // One RED among the dice is enough to count as a win; the bet loses only when none shows it.
    const bool lost = std::count(dice.begin(), dice.end(), "RED") == 0;
    StepUntil(game, [](const GameHarness::Json& s) { return s["screen"] == "GameOver"; });
    // Both outcomes wait equally long, so a win's hidden popup is not just one read too early.
    game.Step(kTransition + InGameController::kRefillMessageSeconds);
    GameHarness::Json popup = Popup(game);
    if (lost) {
      ++losses;
      EXPECT_EQ(Coins(), PlayerController::REFRESH_REWARD_COIN);
      ASSERT_EQ(popup["shown"], true);
      EXPECT_EQ(popup["title"], "FRESH START!");
      EXPECT_NE(popup["description"].get<std::string>().find("1,000 COINS"), std::string::npos);
      Answer(game, "okButton");
      EXPECT_EQ(Popup(game)["shown"], false);
      EXPECT_EQ(game.State()["screen"], "GameOver");
    } else {
      ++wins;
      EXPECT_GT(Coins(), 0);
      EXPECT_EQ(popup["shown"], false) << "no message when nothing was refilled";
    }
  }
  // Without these two checks, eight seeds with the same outcome would pass with one branch never
  // run.
  EXPECT_GT(losses, 0);
  EXPECT_GT(wins, 0);
}

}  // namespace
