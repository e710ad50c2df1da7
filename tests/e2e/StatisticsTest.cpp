// The statistics screen through the real game: the robot plays turns, and the screen's figures
// are the dice the robot read and the books it kept; leaving for the screen and back shows the
// same result and counts nothing twice; a second process on the same data directory shows the
// same figures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "GameHarness.h"
#include "MenuSteps.h"
#include "ScratchDirectory.h"
#include "TurnSteps.h"
#include "game/play/InGameController.h"
#include "game/autoplay/Autoplay.h"
#include "game/core/NumberFormat.h"

namespace {
using Json = GameHarness::Json;

Json StatisticsOf(GameHarness& game) {
  Json state = game.State();
  EXPECT_EQ(state["screen"], "Statistics") << state.dump().substr(0, 3000);
  return state["Statistics"];
}

// What a second run of the binary on `dataDirectory` shows on the statistics screen, reached
// from the settings.
Json StatisticsAfterARestart(const ScratchDirectory& scratch, const std::string& dataDirectory) {
  {
    std::ofstream in(scratch / "in.jsonl");
    in << R"({"cmd":"step","seconds":1.5})" << '\n'
       << R"({"cmd":"click","name":"Settings"})" << '\n'
       << R"({"cmd":"step","seconds":0.5})" << '\n'
       << R"({"cmd":"click","name":"btnStatistics"})" << '\n'
       << R"({"cmd":"step","seconds":0.5})" << '\n'
       << R"({"cmd":"state"})" << '\n'
       << R"({"cmd":"quit"})" << '\n';
  }
  const std::string command = std::string("XDG_CONFIG_HOME=") + (scratch / "config").string() + " " +
                              QUORVELLA_BINARY_DIR + "/app/quorvella --automation --headless --seed 3 --data-dir " +
                              dataDirectory + " < " + (scratch / "in.jsonl").string() + " > " +
                              (scratch / "out.jsonl").string() + " 2> " + (scratch / "err.txt").string();
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::ifstream out(scratch / "out.jsonl");
  std::string line;
  Json state;
  while (std::getline(out, line)) {
    Json answer = Json::parse(line);
    EXPECT_EQ(answer["ok"], true) << line;
    if (answer.contains("gameState")) state = answer;
  }
  EXPECT_EQ(state.value("screen", Json()), "Statistics") << state.dump();
  return state.value("Statistics", Json());
}

TEST(Statistics, FiftyRobotTurnsShowAsTheRobotReadThemAndSurviveARestart) {
  ScratchDirectory scratch("quorvella-statistics");
  HarnessOptions options = TurnOptions(5);
  options.dataDirectory = (scratch / "run").string();
  Json figures;
  {
    GameHarness game(options);
    const AutoplaySummary summary = Autoplay(game.Server(), 50, 17);
    ASSERT_EQ(summary.error, "") << summary.ToJson().dump();
    ASSERT_TRUE(summary.booksBalanced) << summary.firstImbalance;
    // Turns left before their payout were played too, and must not count.
    SCOPED_TRACE(summary.ToJson().dump());

    Json result = game.State();
    ASSERT_EQ(result["screen"], "GameOver");
    const Json book = result["bets"];
    Go(game, "btnStatistics");
    figures = StatisticsOf(game);
    EXPECT_EQ(figures["throws"], summary.turns);
    for (const char* color : {"RED", "GREEN", "WHITE", "BLUE", "PINK", "YELLOW"})
      EXPECT_EQ(figures["counts"][color], summary.diceShown.count(color) ? summary.diceShown.at(color) : 0) << color;
    EXPECT_EQ(figures["staked"], summary.staked);
    EXPECT_EQ(figures["won"], summary.won);
    EXPECT_EQ(figures["lost"], summary.lost);
    EXPECT_EQ(figures["net"], summary.paidBack - summary.staked);
    EXPECT_DOUBLE_EQ(figures["expectedNet"].get<double>(), double(summary.staked) * -17 / 216);
    EXPECT_EQ(figures["biggestWin"], summary.biggestWin);
    EXPECT_EQ(figures["lastThrows"], Json(summary.lastThrows));
    EXPECT_TRUE(figures["p"].is_number());
    EXPECT_EQ(figures["verdict"], TextOf(game, "txtVerdict"));
    EXPECT_EQ(TextOf(game, "txtStaked"), FormatN0(summary.staked));
    EXPECT_EQ(TextOf(game, "txtThrows"), "50 THROWS, 150 DICE");

    // Back to the same history, twice over: nothing is counted again, and the book is kept
    // for the history until the result screen is left for good.
    for (int visit = 0; visit < 2; ++visit) {
      Go(game, "btnBack");
      Json back = game.State();
      EXPECT_EQ(back["screen"], "GameOver");
      EXPECT_EQ(back["bets"], book);
      Go(game, "btnStatistics");
      EXPECT_EQ(StatisticsOf(game), figures);
    }
    Go(game, "btnBack");
    Go(game, "btnPlayAgain");
    EXPECT_EQ(game.State()["screen"], "InGame");
    EXPECT_EQ(game.State()["totalBetAmount"], 0);
    game.Ok({{"cmd", "quit"}});
  }
  EXPECT_EQ(StatisticsAfterARestart(scratch, options.dataDirectory + "/data"), figures);
}

// The screen keeps nothing of its own between turns: one more paid turn shows at once.
TEST(Statistics, TheNextPaidTurnShowsOnTheScreenFromTheSettings) {
  GameHarness game(TurnOptions(9));
  EnterBoard(game, 0);
  Stake(game, "GREEN", "100");
  Pull(game, true);
  Json paid = WaitForResult(game);
  ASSERT_EQ(paid["popup"]["shown"], false) << "the seed gives a readable throw";
  const std::vector<std::string> dice = DiceColors(paid);
  const Json result = StepUntil(game, [](const Json& s) { return s["screen"] == "GameOver"; },
                                InGameController::kGameOverSeconds + 1);
  ASSERT_EQ(result["screen"], "GameOver");
  game.Step(kTransition);
  Go(game, "btnCloseButton");
  Go(game, "GameOverPanel/MainMenu");
  Go(game, "Settings");
  Go(game, "btnStatistics");
  Json figures = StatisticsOf(game);
  EXPECT_EQ(figures["throws"], 1);
  EXPECT_EQ(figures["lastThrows"], Json::array({dice}));
  EXPECT_EQ(figures["staked"], 100);
  const Payout payout = PayoutOf({{"GREEN", 100}}, dice);
  EXPECT_EQ(figures["won"], payout.won);
  EXPECT_EQ(figures["lost"], payout.lost);
  EXPECT_EQ(figures["verdict"], "Not enough throws yet\n(1 of 30)");
  Go(game, "btnBack");
  EXPECT_EQ(game.State()["screen"], "Settings");
}
}  // namespace
