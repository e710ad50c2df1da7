// A whole turn through automation clicks and taps only: the stake, the pull, the payout by the
// rule for the colours the dice show, the books and the data files after it, the result screen,
// and the next turn.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "MenuSteps.h"
#include "TurnSteps.h"
#include "game/core/NumberFormat.h"
#include "game/economy/MarketDataController.h"
#include "game/play/GameOverController.h"
#include "game/play/InGameController.h"

namespace {

using Json = GameHarness::Json;

TEST(Turn, AStakeOnRedIsPaidByTheRuleSavedAndShownOnTheResultScreen) {
  for (bool instant : {false, true}) {
    SCOPED_TRACE(instant ? "instant" : "dragged");
    GameHarness game(TurnOptions());
    EnterBoard(game, 0);
    Json state = game.State();
    ASSERT_EQ(state["screen"], "InGame");
    EXPECT_EQ(state["inGameState"], "CHOOSECOLOR");
    EXPECT_EQ(TextOf(game, "txtCoins"), "5,000");
    EXPECT_EQ(TextOf(game, "txtPotMoney"), "12,500");
    EXPECT_TRUE(Shown(game, "tapIcon"));
    EXPECT_FALSE(Shown(game, "pullSlider"));

    TapColor(game, "RED");
    EXPECT_EQ(game.State()["inGameState"], "PLACEBET");
    EXPECT_TRUE(Shown(game, "rectBetAmountPanel"));
    EXPECT_FALSE(Shown(game, "tapIcon"));
    TypeAmount(game, "100");
    EXPECT_EQ(TextOf(game, "txtAmount"), "100");
    ConfirmStake(game);
    state = game.State();
    EXPECT_EQ(state["inGameState"], "PULLTRIGGER");
    EXPECT_EQ(state["coins"], 4900);
    EXPECT_EQ(state["totalBetAmount"], 100);
    EXPECT_EQ(state["bets"], Json::parse(R"({"RED": {"betAmount": 100, "hasBet": true}})"));
    EXPECT_FALSE(Shown(game, "rectEnterAmountMainPanel"));
    EXPECT_TRUE(Shown(game, "pullSlider"));
    EXPECT_TRUE(Shown(game, "btnInstant"));
    EXPECT_EQ(TextOf(game, "txtBoardCoins0"), "100");
    EXPECT_TRUE(Shown(game, "txtBoardCoins0"));
    EXPECT_EQ(TextOf(game, "txtCoins"), "4,900");

    Pull(game, instant);
    game.Step(0.1);
    EXPECT_NE(Refusal(game, "Pause"), "") << "no pause during a throw";
    EXPECT_NE(Refusal(game, "btnShuffle"), "");
    state = WaitForResult(game);
    ASSERT_EQ(state["popup"]["shown"], false) << "this seed throws readable dice";
    const std::vector<std::string> dice = DiceColors(state);
    const Payout p = PayoutOf({{"RED", 100}}, dice);
    EXPECT_EQ(state["coins"], 4900 + p.won + p.returned);
    EXPECT_EQ(state["prizeGiven"], p.won);
    EXPECT_EQ(state["prizeTaken"], p.lost);
    EXPECT_EQ(state["win"], p.lost < p.won);
    EXPECT_EQ(state["draw"], p.lost == p.won);
    const int pot = 12500 + p.lost - p.won;
    EXPECT_EQ(state["boards"][0]["currentMoney"], pot);
    EXPECT_EQ(TextOf(game, "txtPotMoney"), FormatN0(pot));
    EXPECT_EQ(SavedPlayer().coins, 4900 + p.won + p.returned);
    EXPECT_EQ(SavedBoard("Bronze").sCurrentMoney, pot);
    // The books: what the player gained the pot lost.
    EXPECT_EQ(state["coins"].get<int>() - 5000 + pot - 12500, 0);

    state = StepUntil(game, [](const Json& s) { return s["screen"] == "GameOver"; }, 2);
    EXPECT_EQ(state["screen"], "GameOver");
    game.Step(kTransition);
    EXPECT_EQ(TextOf(game, "imgColor0/txtComputation"), GameOverController::HistoryOf(100, int(p.won / 100)).computation);
    Go(game, "btnCloseButton");
    EXPECT_TRUE(Shown(game, p.lost < p.won ? "rectYouWinPanel" : "rectYouLosePanel"));
    Go(game, "GameOverPanel/Play");
    state = game.State();
    EXPECT_EQ(state["screen"], "InGame");
    EXPECT_EQ(state["inGameState"], "CHOOSECOLOR");
    EXPECT_EQ(state["bets"], Json::object());
    EXPECT_EQ(state["totalBetAmount"], 0);
    EXPECT_EQ(state["coins"], 4900 + p.won + p.returned);
    EXPECT_FALSE(Shown(game, "txtBoardCoins0"));
    EXPECT_TRUE(Shown(game, "tapIcon"));
  }
}

}  // namespace
