// The robot player through the automation protocol: a long run in which every turn keeps the
// books, and short runs that stop with a reason when the game does not answer as a turn should.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "game/autoplay/Autoplay.h"
#include "game/core/GameManager.h"
#include "game/play/InputController.h"

namespace {

TEST(Autoplay, AThousandTurnsEndWithoutErrorAndEveryTurnKeepsTheBooks) {
  GameHarness game;
  AutoplaySummary summary = Autoplay(game.Server(), 1000, 11);
  SCOPED_TRACE(summary.ToJson().dump(2));
  ASSERT_EQ(summary.error, "");
  EXPECT_EQ(summary.turns, 1000);
  EXPECT_TRUE(summary.booksBalanced) << summary.firstImbalance;
  EXPECT_EQ(summary.wins + summary.draws + summary.losses, 1000);
  // A thousand fair turns with one to three colours each see every outcome.
  EXPECT_GT(summary.wins, 0);
  EXPECT_GT(summary.losses, 0);
  EXPECT_GT(summary.staked, 0);
  // The detours happen too: bets cancelled, dice shuffled, the game paused and resumed.
  EXPECT_GT(summary.cancelledBets, 0);
  EXPECT_GT(summary.shuffles, 0);
  EXPECT_GT(summary.pauses, 0);
  // Taps, stakes and the pause tried after the pull were all refused (a taken one stops the
  // run), and the turns left through the pause screen gave their stakes back.
  EXPECT_GT(summary.triedInThrow, 0);
  EXPECT_GT(summary.leftTurns, 0);
  EXPECT_GT(summary.paidBack, 0);
  EXPECT_EQ(summary.potsBefore.size(), summary.potsAfter.size());
}

// Turn after turn the game must hold the same: a handler left behind per turn makes every later
// tap slower and the memory grow without end.
TEST(Autoplay, TurnsLeaveNoHandlerBehind) {
  GameHarness game;
  const InputController& input = *GameManager::instance()->inputController;
  ASSERT_EQ(Autoplay(game.Server(), 8, 5).error, "");
  const std::size_t objects = game.Context().ActiveScene()->ObjectCount();
  EXPECT_LE(input.OnClickDown.ListenerCount(), 1u);  // the board's tap, at most
  ASSERT_EQ(Autoplay(game.Server(), 24, 6).error, "");
  EXPECT_LE(input.OnClickDown.ListenerCount(), 1u);
  EXPECT_EQ(game.Context().ActiveScene()->ObjectCount(), objects);
}

// The robot asks for the fields it reads only: each of them, asked alone, is what the whole state
// holds, wherever the game stands (the menu with its offer, a turn's result, the next turn).
TEST(Autoplay, EachFieldAskedAloneIsTheWholeStates) {
  GameHarness game;
  auto compare = [&game](const std::string& where) {
    const GameHarness::Json whole = game.State();
    for (const auto& [field, value] : whole.items()) {
      if (field == "ok" || field == "clock") continue;  // the wall clock moves between two requests
      const GameHarness::Json alone = game.Ok({{"cmd", "state"}, {"fields", {field}}});
      EXPECT_EQ(alone.size(), 2u) << where << ", " << field << ": " << alone.dump();
      EXPECT_EQ(alone.value(field, GameHarness::Json()), value) << where << ", " << field;
    }
  };
  game.Step(1.5);
  compare("the main menu");
  ASSERT_EQ(Autoplay(game.Server(), 1, 3).error, "");
  compare("after a turn");
  ASSERT_EQ(Autoplay(game.Server(), 2, 4).error, "");
  compare("after three turns");
}

TEST(Autoplay, AGameThatDoesNotAnswerStopsTheRunWithTheReason) {
  GameHarness game;
  game.Server().AddCommand("tap_color", [](const GameHarness::Json&) -> GameHarness::Json {
    throw engine::automation::Failure("the board is not there");
  });
  AutoplaySummary summary = Autoplay(game.Server(), 3, 1);
  EXPECT_EQ(summary.turns, 0);
  EXPECT_NE(summary.error.find("the board is not there"), std::string::npos) << summary.error;
}

}  // namespace
