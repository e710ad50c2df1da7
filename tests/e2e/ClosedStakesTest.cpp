// Once the pull has set the dice moving, the board takes no tap and no stake until the next
// turn: taps while the dice fly, after they rest and after the payout are refused by automation
// and ignored by the game, and the turn is paid as if they had never been sent. Leaving the turn
// through the pause screen with the dice in flight ends that throw unread.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameHarness.h"
#include "MenuSteps.h"
#include "TurnSteps.h"
#include "engine/ads/BuiltInAdsProvider.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/play/BoardController.h"
#include "game/play/Cube.h"
#include "game/play/CubeController.h"
#include "game/play/GameOverController.h"
#include "game/play/InGameController.h"

namespace {

using Json = GameHarness::Json;

constexpr int kStake = 1000;
constexpr int kCoins = 5000, kPot = 12500;

// Where a player's finger lands on the colour: the collider's screen point, with nothing of the
// interface over it.
engine::Vec2 ColourPoint(GameHarness& game, ColorType color) {
  engine::SceneObject* collider = GameManager::instance()->boardController->colorColliderPosition[std::size_t(color)];
  const engine::Vec3 p = engine::render::Camera::Main(game.Context())->WorldToScreenPoint(collider->GetTransform().Position());
  return {p.x, p.y};
}

bool AllAtRest(const Json& state) {
  for (const Json& die : state["dice"])
    if (die["isReady"] != true || die["isInFullStop"] != true) return false;
  return true;
}

bool Paid(const Json& state) { return state["prizeGiven"] != 0 || state["prizeTaken"] != 0; }

// Closes the interstitial that may come with the pause screen.
void CloseTheAd(GameHarness& game) {
  auto& ads = *engine::ads::BuiltInAdsProvider::Of(game.Context());
  if (!ads.Panel().shown) return;
  game.Step(ads.countdownSeconds + 0.2);
  game.Ok({{"cmd", "click"}, {"name", "btnCloseAd"}});
  game.Step(0.2);
}

// Sends a step of a sequence the turn must not take: a refusal that changes nothing.
void Refused(GameHarness& game, const Json& request, const std::string& reason) {
  const Json before = game.State();
  const Json answer = game.Send(request);
  EXPECT_EQ(answer["ok"], false) << request.dump();
  EXPECT_EQ(answer.value("error", "").rfind(reason, 0), 0u) << request.dump() << ": " << answer.dump();
  game.Step(0.1);
  const Json after = game.State();
  for (const char* key : {"screen", "inGameState", "coins", "totalBetAmount", "bets"})
    EXPECT_EQ(after[key], before[key]) << key << " after " << request.dump();
}

// A stake on GREEN tried as the player would: the colour, the typed amount, OK; then the pause
// screen and away. The board refuses the tap, so the panel never opens; a finger's tap on the
// colour is ignored as well.
void TryToStakeAndLeave(GameHarness& game, const engine::Vec2 green, const std::string& amount, const char* away) {
  Refused(game, {{"cmd", "tap_color"}, {"color", "GREEN"}}, "not interactable: the board takes no taps");
  game.Audio().ClearPlays();
  game.Ok({{"cmd", "tap"}, {"x", green.x}, {"y", green.y}});
  game.Step(0.1);
  EXPECT_EQ(game.Plays("Audio/SFX/ClickBoard"), 0) << "the board ignores the tap";
  EXPECT_EQ(game.State()["inGameState"], "PULLTRIGGER");
  EXPECT_FALSE(Shown(game, "rectEnterAmountMainPanel"));
  Refused(game, {{"cmd", "click"}, {"name", "btnEnterAmount"}}, "hidden");
  Refused(game, {{"cmd", "type"}, {"name", "inputAmount"}, {"text", amount}}, "hidden");
  Refused(game, {{"cmd", "click"}, {"name", "btnOK"}}, "hidden");
  if (!away) return;
  Refused(game, {{"cmd", "click"}, {"name", "Pause"}}, "not interactable");
  Refused(game, {{"cmd", "click"}, {"name", away}}, "hidden");
}

bool Moving(const Json& state) { return !AllAtRest(state); }

TEST(ClosedStakes, TapsAndStakesAfterThePullAreRefusedAndTheTurnIsPaidAsWithoutThem) {
  struct Sequence {
    const char* name;
    bool (*reached)(const Json&);
    const char* amount;  // the stake tried on GREEN
    const char* away;    // the pause screen's way out tried afterwards, none: no pause
  } sequences[] = {
      {"a stake while the dice fly, then the main menu", Moving, "1", "MainMenu"},
      {"a stake while the dice fly, then the board selection", Moving, "1", "LevelMenu"},
      {"a stake with the dice at rest, before the result is read", AllAtRest, "1", "MainMenu"},
      {"a stake after the payout, before the result screen", Paid, "500", nullptr},
  };
  for (const Sequence& q : sequences) {
    SCOPED_TRACE(q.name);
    GameHarness game(TurnOptions());
    EnterBoard(game, 0);
    Stake(game, "RED", std::to_string(kStake));
    Json state = game.State();
    ASSERT_EQ(state["inGameState"], "PULLTRIGGER");
    EXPECT_EQ(state["stakesClosed"], false);
    const engine::Vec2 green = ColourPoint(game, ColorType::GREEN);
    ASSERT_TRUE(engine::ui::EventSystem::Current(*game.Context().ActiveScene())->RaycastAll(green).empty())
        << "GREEN lies clear of the interface";

    Pull(game);
    state = StepUntil(game, q.reached);
    ASSERT_TRUE(q.reached(state));
    ASSERT_EQ(state["screen"], "InGame");
    EXPECT_EQ(state["stakesClosed"], true);
    TryToStakeAndLeave(game, green, q.amount, q.away);

    state = StepUntil(game, [](const Json& s) { return s["screen"] == "GameOver"; });
    ASSERT_EQ(state["screen"], "GameOver");
    ASSERT_EQ(state["popup"]["shown"], false) << "this seed throws readable dice";
    const std::vector<std::string> dice = DiceColors(state);
    const Payout p = PayoutOf({{"RED", kStake}}, dice);
    const int coins = kCoins - kStake + p.won + p.returned, pot = kPot + p.lost - p.won;
    EXPECT_EQ(state["coins"], coins);
    EXPECT_EQ(state["boards"][0]["currentMoney"], pot);
    EXPECT_EQ(coins + pot, kCoins + kPot) << "what the player gained the pot lost";
    EXPECT_EQ(SavedPlayer().coins, coins);
    EXPECT_EQ(SavedBoard("Bronze").sCurrentMoney, pot);
    game.Step(kTransition);
    EXPECT_EQ(TextOf(game, "imgColor0/txtComputation"),
              GameOverController::HistoryOf(kStake, int(p.won / kStake)).computation);
    const int greens = int(std::count(dice.begin(), dice.end(), "GREEN"));
    EXPECT_EQ(TextOf(game, "imgColor1/txtComputation"), GameOverController::HistoryOf(0, greens).computation)
        << "nothing staked on GREEN";
  }
}

// No control of the turn leads to the pause screen while the dice fly; the turn's own pause
// stands in for whatever would. Leaving then ends the throw: the stakes come back, the dice go
// back into the holder, and no result is read, paid, saved or shown.
TEST(ClosedStakes, LeavingThroughThePauseMidThrowEndsTheThrowUnread) {
  for (const char* away : {"MainMenu", "LevelMenu"}) {
    SCOPED_TRACE(away);
    GameHarness game(TurnOptions());
    EnterBoard(game, 0);
    Stake(game, "RED", std::to_string(kStake));
    Pull(game);
    game.Step(0.3);
    ASSERT_FALSE(AllAtRest(game.State()));
    GameManager::instance()->inGameController->OnClickPause();
    game.Step(kTransition);
    ASSERT_EQ(game.State()["screen"], "Pause");
    CloseTheAd(game);
    Go(game, away);
    game.Step(8);  // long enough for any throw to come to rest and be read

    Json state = game.State();
    EXPECT_EQ(state["screen"], away);
    EXPECT_EQ(state["popup"]["shown"], false);
    EXPECT_EQ(state["coins"], kCoins) << "the stake came back";
    EXPECT_EQ(state["prizeGiven"], 0);
    EXPECT_EQ(state["prizeTaken"], 0);
    EXPECT_EQ(state["boards"][0]["currentMoney"], kPot);
    EXPECT_EQ(SavedBoard("Bronze").sCurrentMoney, kPot) << "nothing was paid or saved";
    // Settled in the holder where a fresh turn puts them, a die's size from the board.
    for (const Cube* die : GameManager::instance()->cubeController->cubes) {
      EXPECT_LT(glm::distance(die->GetTransform().LocalPosition(), die->initialPosition), 0.1f) << "in the holder";
      EXPECT_FALSE(die->isReady) << "not on the board";
    }

    // The next turn on the board starts fresh and takes taps again.
    if (std::string(away) == "MainMenu") OpenBoardSelection(game);
    Go(game, "marketView0/btnSelect");
    state = game.State();
    EXPECT_EQ(state["inGameState"], "CHOOSECOLOR");
    EXPECT_EQ(state["stakesClosed"], false);
    TapColor(game, "RED");
    EXPECT_EQ(game.State()["inGameState"], "PLACEBET");
    game.Step(5);
    EXPECT_EQ(game.State()["screen"], "InGame") << "no result screen of its own";
  }
}

}  // namespace
