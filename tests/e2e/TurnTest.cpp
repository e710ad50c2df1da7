// A whole turn through automation clicks and taps only: the stake, the pull, the payout by the
// rule for the colours the dice show, the books and the data files after it, the result screen,
// and the next turn.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameHarness.h"
#include "MenuSteps.h"
#include "TurnSteps.h"
#include "engine/ads/BuiltInAdsProvider.h"
#include "engine/platform/FileWriter.h"
#include "engine/physics/Rigidbody.h"
#include "game/play/Cube.h"
#include "game/play/CubeController.h"
#include "game/core/NumberFormat.h"
#include "game/economy/MarketDataController.h"
#include "game/play/GameOverController.h"
#include "game/play/InGameController.h"
#include "game/play/InputController.h"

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

    state = StepUntil(game, [](const Json& s) { return s["screen"] == "GameOver"; }, InGameController::kGameOverSeconds + 1);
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

namespace {

// A refusal leaves the stake, the coins and the bet book as they were; each popup's OK does what
// its warning offers. The board's pot is lowered to 1,000 for the pot checks.
TEST(Turn, EachRefusedStakeShowsItsWarningAndItsOkDoesWhatItSays) {
  struct Case {
    const char* name;
    int pot;
    const char* before;  // a stake on RED confirmed first, "" for none
    const char* color;
    const char* amount;
    const char* message;
    bool cancel;
    // After OK:
    const char* inGameState;
    int coins;
    int redStake, greenStake;
    const char* txtAmount;
  } cases[] = {
      {"no stake", 12500, "", "RED", "0", "YOU DON'T HAVE A BET. CHOOSE ON THE NUMBER TO PLACE A BET.", false, "PLACEBET",
       5000, 0, 0, "0"},
      // A negative stake would pay the player for placing it.
      {"a negative stake", 12500, "", "RED", "-500", "YOU DON'T HAVE A BET. CHOOSE ON THE NUMBER TO PLACE A BET.", false,
       "PLACEBET", 5000, 0, 0, "-500"},
      {"more than the coins", 12500, "", "RED", "5001", "YOU DON'T HAVE ENOUGH COINS!", true, "PLACEBET", 5000, 0, 0,
       "0"},
      {"pot already staked", 1000, "1000", "GREEN", "1", "YOUR BET IS MORE THAN THE POT MONEY!", false, "PULLTRIGGER",
       4000, 1000, 0, "1"},
      {"more than the pot", 1000, "", "GREEN", "1500",
       "THE POT MONEY IS NOT ENOUGH. DO YOU WANT TO USE ALL THE POT MONEY?", true, "PULLTRIGGER", 4000, 0, 1000, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameHarness game(TurnOptions());
    Boards().marketData[0].currentMoney = c.pot;
    EnterBoard(game, 0);
    if (*c.before) Stake(game, "RED", c.before);
    const Json before = game.State();
    TapColor(game, c.color);
    TypeAmount(game, c.amount);
    ConfirmStake(game);
    Json state = game.State();
    Json popup = state["popup"];
    EXPECT_EQ(popup["shown"], true);
    EXPECT_EQ(popup["title"], "WARNING!");
    EXPECT_EQ(popup["description"], c.message);
    EXPECT_EQ(popup["ok"], "OK");
    EXPECT_EQ(popup["showOk"], true);
    EXPECT_EQ(popup["showCancel"], c.cancel);
    EXPECT_EQ(popup["cancel"], c.cancel ? "CANCEL" : "");
    EXPECT_EQ(popup["showClose"], true);
    EXPECT_EQ(state["coins"], before["coins"]) << "a refusal takes nothing";
    EXPECT_EQ(state["bets"], before["bets"]);
    EXPECT_EQ(state["totalBetAmount"], before["totalBetAmount"]);

    Answer(game, "okButton");
    state = game.State();
    EXPECT_EQ(state["popup"]["shown"], false);
    EXPECT_EQ(state["inGameState"], c.inGameState);
    EXPECT_EQ(state["coins"], c.coins);
    EXPECT_EQ(Bets().GetBetAmount(ColorType::RED), c.redStake);
    EXPECT_EQ(Bets().GetBetAmount(ColorType::GREEN), c.greenStake);
    EXPECT_EQ(TextOf(game, "txtAmount"), c.txtAmount);
    EXPECT_EQ(Shown(game, "rectEnterAmountMainPanel"), std::string(c.inGameState) == "PLACEBET");
  }
}

// CANCEL and the close button only hide the warning: the panel stays on the stake as typed.
TEST(Turn, CancelOrCloseOnAWarningOnlyHidesIt) {
  for (const char* button : {"cancelButton", "closeButton"}) {
    SCOPED_TRACE(button);
    GameHarness game(TurnOptions());
    EnterBoard(game, 0);
    TapColor(game, "BLUE");
    TypeAmount(game, "7000");
    ConfirmStake(game);
    ASSERT_EQ(Popup(game)["description"], "YOU DON'T HAVE ENOUGH COINS!");
    Answer(game, button);
    Json state = game.State();
    EXPECT_EQ(state["popup"]["shown"], false);
    EXPECT_EQ(state["inGameState"], "PLACEBET");
    EXPECT_EQ(TextOf(game, "txtAmount"), "7,000");
    EXPECT_EQ(state["coins"], 5000);
  }
}

// Stakes on several colours may together pass the pot: each is checked alone.
TEST(Turn, StakesOnSeveralColoursMayTogetherPassThePot) {
  GameHarness game(TurnOptions());
  Boards().marketData[0].currentMoney = 1000;
  EnterBoard(game, 0);
  Stake(game, "RED", "600");
  Stake(game, "GREEN", "900");
  Json state = game.State();
  EXPECT_EQ(state["popup"]["shown"], false);
  EXPECT_EQ(state["totalBetAmount"], 1500);
  EXPECT_EQ(state["coins"], 3500);
}

// The premium board's pot is neither shown nor a limit.
TEST(Turn, OnThePremiumBoardAStakeBeyondThePotIsTaken) {
  GameHarness game(TurnOptions());
  Boards().marketData[3].currentMoney = 1000;
  EnterBoard(game, 3);
  EXPECT_TRUE(Shown(game, "imgUnlimited"));
  EXPECT_FALSE(Shown(game, "txtPotMoney"));
  TapColor(game, "YELLOW");
  game.Ok({{"cmd", "click"}, {"name", "btnAllIn"}});
  EXPECT_EQ(TextOf(game, "txtAmount"), "5,000");
  EXPECT_EQ(TextOf(game, "txtCurrentBet"), "5,000");
  ConfirmStake(game);
  Json state = game.State();
  EXPECT_EQ(state["popup"]["shown"], false);
  EXPECT_EQ(state["coins"], 0);
  EXPECT_EQ(state["bets"]["YELLOW"]["betAmount"], 5000);
  EXPECT_EQ(state["inGameState"], "PULLTRIGGER");
}

// Cancelling a colour's bet gives its coins back and takes its chips and label away; the other
// colours keep theirs. A second stake on a colour adds to its record.
TEST(Turn, ACancelledColourBetGivesItsCoinsBackAndLeavesTheOthers) {
  GameHarness game(TurnOptions());
  EnterBoard(game, 0);
  Stake(game, "RED", "100");
  Stake(game, "RED", "200");
  Stake(game, "GREEN", "50");
  ASSERT_EQ(Bets().GetBetAmount(ColorType::RED), 300);
  std::vector<engine::SceneObject*> redChips = Bets().GetBetData(ColorType::RED).moneyBet;
  ASSERT_FALSE(redChips.empty());
  EXPECT_EQ(TextOf(game, "txtBoardCoins0"), "300");
  TapColor(game, "RED");
  EXPECT_EQ(TextOf(game, "txtCurrentBet"), "300");
  game.Ok({{"cmd", "click"}, {"name", "btnCancelBet"}});
  game.Step(0.1);
  Json state = game.State();
  EXPECT_EQ(state["coins"], 5000 - 50);
  EXPECT_EQ(state["totalBetAmount"], 50);
  EXPECT_EQ(state["bets"], Json::parse(R"({"GREEN": {"betAmount": 50, "hasBet": true}})"));
  for (engine::SceneObject* chip : redChips) EXPECT_FALSE(chip->ActiveSelf());
  EXPECT_FALSE(Shown(game, "txtBoardCoins0"));
  EXPECT_TRUE(Shown(game, "txtBoardCoins1"));
  for (engine::SceneObject* chip : Bets().GetBetData(ColorType::GREEN).moneyBet) EXPECT_TRUE(chip->ActiveSelf());
  EXPECT_EQ(state["inGameState"], "PULLTRIGGER") << "with GREEN still in the book";
}

// Typed text reaches the amount label only when it is a whole number; the label is grouped.
TEST(Turn, TypingShowsTheNumberGroupedAndLeavesTheLabelOnAnythingElse) {
  GameHarness game(TurnOptions());
  EnterBoard(game, 0);
  TapColor(game, "WHITE");
  struct Case {
    const char* typed;
    const char* label;
    const char* field;
  // Typed a character at a time: the label keeps the last text that read as a number.
  // The field itself refuses a digit past the 32-bit range, so field and label always agree.
  } cases[] = {{"1200", "1,200", "1200"},
               {"", "1,200", ""},
               {"9999999999", "999,999,999", "999999999"},
               {"-50", "-50", "-50"},
               {"7", "7", "7"},
               {"2147483648", "214,748,364", "214748364"},
               {"2147483647", "2,147,483,647", "2147483647"},
               {"1e9", "19", "19"}};
  for (const Case& c : cases) {
    game.Ok({{"cmd", "click"}, {"name", "btnEnterAmount"}});
    const Json typed = game.Ok({{"cmd", "type"}, {"name", "inputAmount"}, {"text", c.typed}});
    EXPECT_EQ(typed["text"], c.field) << '"' << c.typed << '"';
    EXPECT_EQ(TextOf(game, "txtAmount"), c.label) << '"' << c.typed << '"';
    game.Ok({{"cmd", "click"}, {"name", "btnDoneEnterAmount"}});
  }
}

}  // namespace

namespace {

void StepFrames(GameHarness& game, int frames) { game.Ok({{"cmd", "step"}, {"frames", frames}}); }

void Lay(Cube& die, engine::Vec3 position, engine::Quat rotation = {1, 0, 0, 0}) {
  die.rigidBody->Teleport(position, rotation);
  die.rigidBody->SetVelocity({0, 0, 0});
  die.rigidBody->SetAngularVelocity({0, 0, 0});
}

// A fair throw rarely leaves a die unreadable: before the pull, dice 0 and 1 are laid flat at the
// front of the felt and die 2 on top of die 0, where no ray of it reaches the board.
TEST(Turn, RestartAfterAnUnreadableDieThrowsOnlyThatDieAgain) {
  GameHarness game(TurnOptions());
  EnterBoard(game, 0);
  Stake(game, "RED", "100");
  std::vector<Cube*>& cubes = GameManager::instance()->cubeController->cubes;
  Cube& rider = *cubes[2];
  Lay(*cubes[0], {-2.2f, 0.2f, -1.3f});
  Lay(*cubes[1], {-1.4f, 0.2f, -1.3f});
  Lay(rider, {-2.2f, 0.601f, -1.3f});
  StepFrames(game, 3);
  Pull(game, true);

  Json state = WaitForResult(game);
  Json popup = state["popup"];
  ASSERT_EQ(popup["shown"], true);
  EXPECT_EQ(popup["title"], "TRY AGAIN");
  EXPECT_EQ(popup["description"], "THERE IS SOMETHING WRONG WITH THE BLOCKS.");
  EXPECT_EQ(popup["ok"], "RESTART");
  EXPECT_EQ(popup["showOk"], true);
  EXPECT_EQ(popup["showCancel"], false);
  EXPECT_EQ(popup["showClose"], false);
  EXPECT_EQ(state["dice"][2]["selectedType"], "NONE");
  EXPECT_EQ(state["dice"][2]["isValid"], false);
  for (int i : {0, 1}) EXPECT_EQ(state["dice"][i]["isValid"], true) << i;
  EXPECT_EQ(state["coins"], 4900) << "nothing is paid";
  EXPECT_EQ(state["prizeGiven"], 0);
  EXPECT_EQ(SavedPlayer().coins, 5000) << "nothing is saved";

  const engine::Vec3 kept[] = {cubes[0]->GetTransform().Position(), cubes[1]->GetTransform().Position()};
  const std::string keptColors[] = {state["dice"][0]["selectedType"], state["dice"][1]["selectedType"]};
  Answer(game, "okButton");
  state = game.State();
  EXPECT_EQ(state["inGameState"], "PULLTRIGGER");
  EXPECT_TRUE(Shown(game, "pullSlider"));
  EXPECT_EQ(Refusal(game, "btnInstant"), "");  // taken: the throw starts again
  for (int i : {0, 1}) {
    EXPECT_LT(glm::distance(cubes[std::size_t(i)]->GetTransform().Position(), kept[i]), 0.01f) << "die " << i << " stays";
  }
  // Put back at its place, the top of the stack, it is dropping onto the tray below it.
  const engine::Vec3 back = rider.GetTransform().LocalPosition() - rider.initialPosition;
  EXPECT_LT(glm::length(engine::Vec2(back.x, back.z)), 0.01f) << "die 2 went back into the holder";
  EXPECT_LE(back.y, 0.001f);

  state = WaitForResult(game);
  ASSERT_EQ(state["popup"]["shown"], false);
  const std::vector<std::string> dice = DiceColors(state);
  EXPECT_EQ(dice[0], keptColors[0]);
  EXPECT_EQ(dice[1], keptColors[1]);
  EXPECT_NE(dice[2], "NONE");
  const Payout p = PayoutOf({{"RED", 100}}, dice);
  EXPECT_EQ(state["coins"], 4900 + p.won + p.returned);
  EXPECT_EQ(state["boards"][0]["currentMoney"], 12500 + p.lost - p.won);
}

// Everything staked on a colour no die shows: the purse is refilled to 1,000 before the save. A
// first run finds the colours this seed's throw shows; the same seed and taps throw them again.
// The saves a turn hands over from the pull to its result: the writer's figures, all written.
struct TurnSaves {
  explicit TurnSaves(GameHarness& game) : writer(*game.Context().Find<engine::files::FileWriter>()) {
    writer.Flush();
    before = writer.GetFigures();
  }
  engine::files::FileWriter::Figures Made() {
    writer.Flush();
    engine::files::FileWriter::Figures now = writer.GetFigures();
    return {now.handedOver - before.handedOver, now.transactions - before.transactions, now.files - before.files, 0, 0};
  }
  engine::files::FileWriter& writer;
  engine::files::FileWriter::Figures before;
};

// A refill's save joins the turn's: one transaction of the player, every board and the throw
// statistics, so a crash never keeps the coins of a turn without its pot, or its throw without
// either.
void ExpectOneTransaction(const engine::files::FileWriter::Figures& made) {
  EXPECT_EQ(made.handedOver, 1);
  EXPECT_EQ(made.transactions, 1);
  EXPECT_EQ(made.files, 2 + static_cast<long long>(Boards().marketData.size()));
}

TEST(Turn, LosingEveryCoinRefillsThePurseTo1000BeforeTheSave) {
  engine::files::FileWriter::Figures saves;
  auto play = [&saves](GameHarness& game, const std::string& color) {
    EnterBoard(game, 0);
    TapColor(game, color);
    game.Ok({{"cmd", "click"}, {"name", "btnAllIn"}});
    ConfirmStake(game);
    TurnSaves turn(game);
    Pull(game, true);
    Json state = WaitForResult(game);
    saves = turn.Made();
    return state;
  };
  std::vector<std::string> shown;
  {
    GameHarness probe(TurnOptions(7));
    shown = DiceColors(play(probe, "RED"));
  }
  std::string loser;
  for (ColorType c : kAllColors)
    if (loser.empty() && std::find(shown.begin(), shown.end(), ColorTypeName(c)) == shown.end())
      loser = ColorTypeName(c);
  GameHarness game(TurnOptions(7));
  Json state = play(game, loser);
  ASSERT_EQ(DiceColors(state), shown) << "the same throw";
  EXPECT_EQ(state["prizeTaken"], 5000);
  EXPECT_EQ(state["coins"], 1000);
  EXPECT_EQ(SavedPlayer().coins, 1000);
  EXPECT_EQ(state["boards"][0]["currentMoney"], 17500);
  EXPECT_EQ(SavedBoard("Bronze").sCurrentMoney, 17500);
  ExpectOneTransaction(saves);
}

// A win larger than the pot: the pot goes below 0 and is refilled at once, and saved so.
TEST(Turn, APotRunDryIsRefilledAtOnceAndSaved) {
  engine::files::FileWriter::Figures saves;
  auto play = [&saves](GameHarness& game, const std::string& color) {
    Boards().marketData[0].currentMoney = 50;
    EnterBoard(game, 0);
    Stake(game, color, "50");
    TurnSaves turn(game);
    Pull(game, true);
    Json state = WaitForResult(game);
    saves = turn.Made();
    return state;
  };
  std::vector<std::string> shown;
  {
    GameHarness probe(TurnOptions(3));
    shown = DiceColors(play(probe, "RED"));
  }
  ASSERT_NE(shown[0], "NONE");
  GameHarness game(TurnOptions(3));
  Json state = play(game, shown[0]);
  ASSERT_EQ(DiceColors(state), shown) << "the same throw";
  const Payout p = PayoutOf({{shown[0], 50}}, shown);
  ASSERT_GE(p.won, 50);
  EXPECT_EQ(state["coins"], 4950 + p.won + p.returned);
  EXPECT_EQ(state["boards"][0]["currentMoney"], 12500) << "the refill level";
  EXPECT_EQ(SavedBoard("Bronze").sCurrentMoney, 12500);
  ExpectOneTransaction(saves);
}

// The pause button of the turn: back to the turn changes nothing, leaving for the main menu
// gives the stakes back, and leaving for the board selection also empties the book and puts the
// chips back.
TEST(Turn, PausingInPlaceBetThenResumingOrLeaving) {
  struct Case {
    const char* button;
    const char* screen;
    int coins;
  } cases[] = {{"Resume", "InGame", 4700}, {"MainMenu", "MainMenu", 5000}, {"LevelMenu", "LevelMenu", 5000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    GameHarness game(TurnOptions());
    EnterBoard(game, 0);
    Stake(game, "RED", "300");
    TapColor(game, "GREEN");
    const std::vector<engine::SceneObject*> chips = Bets().GetBetData(ColorType::RED).moneyBet;
    const Json before = game.State();
    ASSERT_EQ(before["inGameState"], "PLACEBET");
    Go(game, "Pause");
    ASSERT_EQ(game.State()["screen"], "Pause");
    auto& ads = *engine::ads::BuiltInAdsProvider::Of(game.Context());
    if (ads.Panel().shown) {
      game.Step(ads.countdownSeconds + 0.2);
      game.Ok({{"cmd", "click"}, {"name", "btnCloseAd"}});
      game.Step(0.2);
    }
    Go(game, c.button);
    Json state = game.State();
    EXPECT_EQ(state["screen"], c.screen);
    EXPECT_EQ(state["coins"], c.coins);
    if (std::string(c.button) == "LevelMenu") {
      EXPECT_EQ(state["bets"], Json::object());
      EXPECT_EQ(state["totalBetAmount"], 0);
      for (engine::SceneObject* chip : chips) EXPECT_FALSE(chip->ActiveSelf());
      EXPECT_EQ(SavedPlayer().coins, 5000) << "nothing was staked in the saved record";
      Go(game, "marketView0/btnSelect");
      EXPECT_EQ(game.State()["inGameState"], "CHOOSECOLOR");
      EXPECT_EQ(game.State()["coins"], 5000);
    }
    if (std::string(c.button) != "Resume") continue;
    EXPECT_EQ(state["inGameState"], "PLACEBET");
    EXPECT_EQ(state["bets"], before["bets"]);
    EXPECT_EQ(state["totalBetAmount"], 300);
    EXPECT_TRUE(Shown(game, "rectEnterAmountMainPanel"));
    EXPECT_EQ(Bets().GetBetData(ColorType::RED).moneyBet, chips);
    for (engine::SceneObject* chip : chips) EXPECT_TRUE(chip->ActiveSelf());
  }
}

}  // namespace

namespace {

// tap_color refuses, changing nothing, a colour it cannot name or whose point the interface
// covers; the state names the turn's fields as the game does.
TEST(Turn, TapColorRefusesWhatItCannotTapAndTheStateNamesTheTurn) {
  GameHarness game(TurnOptions());
  EnterBoard(game, 0);
  for (const char* name : {"PURPLE", "NONE"}) {
    Json answer = game.Send({{"cmd", "tap_color"}, {"color", name}});
    EXPECT_EQ(answer["ok"], false) << name;
    EXPECT_NE(answer.value("error", "").find("no colour"), std::string::npos) << answer.dump();
  }
  TapColor(game, "GREEN");
  Json before = game.State();
  int covered = 0;
  for (ColorType c : kAllColors) {
    Json answer = game.Send({{"cmd", "tap_color"}, {"color", std::string(ColorTypeName(c))}});
    if (answer["ok"] == true) continue;
    ++covered;
    EXPECT_NE(answer.value("error", "").find("covered by"), std::string::npos) << answer.dump();
  }
  EXPECT_GT(covered, 0) << "the panel lies over some colour";
  Json state = game.State();
  EXPECT_EQ(state["inGameState"], "PLACEBET");
  EXPECT_EQ(state["coins"], 5000);
  EXPECT_EQ(state["boardIndex"], 0);
  EXPECT_EQ(state["gold"], 0);
  EXPECT_EQ(state["playerName"].get<std::string>().rfind("Player", 0), 0u) << state["playerName"];
  ASSERT_EQ(state["boards"].size(), 4u);
  EXPECT_EQ(state["boards"][3], Json::parse(R"({"index": 3, "name": "Premium", "currentMoney": 1000000,
      "money": 1000000, "price": 0, "isLock": false, "timeDuration": 30})"));
  ASSERT_EQ(state["dice"].size(), 3u);
  for (const auto& die : state["dice"])
    for (const char* key : {"selectedType", "isReady", "isInFullStop", "isValid"}) EXPECT_TRUE(die.contains(key)) << key;
}

}  // namespace

namespace {

// Once the dice are at rest the throw is read: pulling again, before or after the payout, only
// clicks. The turn is paid once, with the colours the dice came to rest on.
TEST(Turn, PullingAgainAfterTheDiceHaveRestedOnlyClicksAndTheThrowIsPaidOnce) {
  GameHarness game(TurnOptions());
  EnterBoard(game, 0);
  Stake(game, "RED", "100");
  Pull(game, true);
  auto allRest = [](const Json& s) {
    for (const Json& die : s["dice"])
      if (die["isReady"] != true || die["isInFullStop"] != true) return false;
    return true;
  };
  Json rested = StepUntil(game, allRest);
  ASSERT_TRUE(allRest(rested));
  const std::vector<std::string> dice = DiceColors(rested);
  game.Step(0.2);  // within the second before the result is read
  game.Audio().ClearPlays();
  for (double value : {0.0, 1.0}) game.Ok({{"cmd", "drag"}, {"name", "pullSlider"}, {"value", value}});
  EXPECT_GT(game.Plays("Audio/SFX/MouseClick"), 0) << "the pull still clicks";
  Json paid = WaitForResult(game);
  ASSERT_EQ(paid["popup"]["shown"], false) << "this seed throws readable dice";
  EXPECT_EQ(DiceColors(paid), dice) << "no new throw was read";
  const Payout p = PayoutOf({{"RED", 100}}, dice);
  const int coins = 4900 + p.won + p.returned;
  EXPECT_EQ(paid["coins"], coins);
  game.Ok({{"cmd", "drag"}, {"name", "pullSlider"}, {"value", 0}});
  game.Ok({{"cmd", "drag"}, {"name", "pullSlider"}, {"value", 1}});
  Json result = StepUntil(game, [](const Json& s) { return s["screen"] == "GameOver"; }, InGameController::kGameOverSeconds + 1);
  EXPECT_EQ(result["screen"], "GameOver");
  EXPECT_EQ(result["coins"], coins) << "paid once";
  EXPECT_EQ(SavedPlayer().coins, coins);
}

}  // namespace

namespace {

// The warning comes up in the frame of the OK click that is refused: a click on its button in
// that frame or while it grows is refused as still opening, and acts once it has opened.
TEST(Turn, AClickOnAWarningThatIsStillOpeningIsRefusedAndActsOnceItHasOpened) {
  GameHarness game(TurnOptions());
  EnterBoard(game, 0);
  TapColor(game, "RED");
  TypeAmount(game, "0");
  game.Ok({{"cmd", "click"}, {"name", "btnOK"}});
  for (double wait : {0.0, 0.12}) {
    SCOPED_TRACE(wait);
    game.Step(wait);
    Json answer = game.Send({{"cmd", "click"}, {"name", "okButton"}});
    EXPECT_EQ(answer["ok"], false);
    EXPECT_EQ(answer.value("error", "").rfind("still opening", 0), 0u) << answer.dump();
    EXPECT_EQ(Popup(game)["description"], "YOU DON'T HAVE A BET. CHOOSE ON THE NUMBER TO PLACE A BET.");
  }
  game.Step(0.2);
  EXPECT_EQ(Popup(game)["shown"], true);
  game.Ok({{"cmd", "click"}, {"name", "okButton"}});
  game.Step(0.4);
  EXPECT_EQ(Popup(game)["shown"], false) << "the click acted";
  EXPECT_EQ(game.State()["inGameState"], "PLACEBET");
}

}  // namespace

namespace {

// Every entry of the turn screen adds a registration of the board's tap handler and every exit
// takes one away: turn after turn, a tap on a colour is handled once.
TEST(Turn, TurnAfterTurnATapOnTheBoardIsHandledOnce) {
  GameHarness game(TurnOptions());
  EnterBoard(game, 0);
  const auto& taps = GameManager::instance()->inputController->OnClickDown;
  for (int turn = 0; turn < 3; ++turn) {
    SCOPED_TRACE(turn);
    EXPECT_EQ(taps.ListenerCount(), 1u);
    game.Audio().ClearPlays();
    TapColor(game, "RED");
    EXPECT_EQ(game.Plays("Audio/SFX/ClickBoard"), 1);
    TypeAmount(game, "100");
    ConfirmStake(game);
    ThrowUntilGameOver(game, true);
    game.Step(kTransition);
    Go(game, "btnPlayAgain");
  }
}

}  // namespace
