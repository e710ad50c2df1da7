// The back key (Escape) on every screen, pressed through the automation protocol as a player
// presses it: it closes the top popup, else does what the screen's own back, resume or pause
// button does, and on the main menu asks before the game is left.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "TurnSteps.h"
#include "game/core/ScreenTable.h"
#include "game/menus/MainMenuController.h"

namespace {

void PressBack(GameHarness& game) {
  game.Ok({{"cmd", "key"}, {"key", "Escape"}});
  game.Step(kTransition);
}

// The message box, or a screen's own popup with a close button.
bool PopupUp(GameHarness& game) {
  if (game.State()["popup"]["shown"] == true) return true;
  for (engine::SceneObject* close : engine::automation::FindByName(game.Context(), "btnClose"))
    if (engine::automation::IsShown(game.Context(), *close)) return true;
  return false;
}

std::string ScreenOf(GameHarness& game) { return game.State()["screen"].get<std::string>(); }

struct BackCase {
  GameState screen;
  std::vector<std::string> clicks;  // from the main menu
  std::string after;                // the screen Escape leads to
};

// Every screen of the table, and where its back leads.
const std::vector<BackCase>& BackCases() {
  static const std::vector<BackCase> cases = {
      {GameState::Reward, {"Play"}, "MainMenu"},
      {GameState::LevelMenu, {"Play", "btnPlay"}, "Reward"},
      {GameState::TapMenu, {"Play", "btnBuy"}, "Reward"},
      {GameState::Roll, {"Play", "btnRoll"}, "Reward"},
      {GameState::DailyReward, {"btnDailyReward"}, "MainMenu"},
      {GameState::Store, {"Store"}, "MainMenu"},
      {GameState::Settings, {"Settings"}, "MainMenu"},
      {GameState::Tutorial, {"Settings", "btnTutorial"}, "MainMenu"},
      {GameState::LeaderBoard, {"btnLeaderBoard"}, "MainMenu"},
      {GameState::Statistics, {"Settings", "btnStatistics"}, "Settings"},
      {GameState::Option, {}, "MainMenu"},  // no button leads there; entered straight
      {GameState::InGame, {"Play", "btnPlay", "marketView0/btnSelect"}, "Pause"},
      {GameState::Pause, {"Play", "btnPlay", "marketView0/btnSelect", "Pause"}, "InGame"},
  };
  return cases;
}

void Reach(GameHarness& game, const BackCase& c) {
  game.Step(0.5);
  for (const std::string& click : c.clicks) Go(game, click);
  if (c.screen == GameState::Option) {
    GameManager::instance()->mainMenuController->ShowNextState(GameState::Option);
    game.Step(kTransition);
  }
  game.Step(0.6);  // a screen's own opening popups (the roll game's help) are up by now
}

TEST(BackKeyTest, EveryScreenOfTheTableIsCovered) {
  std::set<GameState> covered = {GameState::MainMenu, GameState::GameOver};  // tests of their own below
  for (const BackCase& c : BackCases()) covered.insert(c.screen);
  for (const ScreenRow& row : ScreenTable()) EXPECT_TRUE(covered.contains(row.state)) << GameStateName(row.state);
}

TEST(BackKeyTest, EscapeClosesTheTopPopupElseActsAsTheScreensBackButton) {
  for (const BackCase& c : BackCases()) {
    SCOPED_TRACE(GameStateName(c.screen));
    GameHarness game(TurnOptions());
    Reach(game, c);
    ASSERT_EQ(ScreenOf(game), GameStateName(c.screen));
    // A popup over the screen (the roll game's help, say) goes first, and the screen stays.
    for (int i = 0; i < 3 && PopupUp(game); ++i) {
      PressBack(game);
      ASSERT_EQ(ScreenOf(game), GameStateName(c.screen));
    }
    ASSERT_FALSE(PopupUp(game)) << "Escape closed the popups";
    PressBack(game);
    EXPECT_EQ(ScreenOf(game), c.after);
  }
}

TEST(BackKeyTest, OnTheTurnEscapeClosesTheStakePanelBeforeItPauses) {
  GameHarness game(TurnOptions());
  EnterBoard(game, 0);
  TapColor(game, "RED");
  ASSERT_EQ(game.State()["inGameState"], "PLACEBET");
  PressBack(game);
  EXPECT_EQ(game.State()["inGameState"], "CHOOSECOLOR");
  EXPECT_EQ(ScreenOf(game), "InGame");
  PressBack(game);
  EXPECT_EQ(ScreenOf(game), "Pause");
}

TEST(BackKeyTest, OnTheResultEscapeShowsTheOutcomeThenGoesHome) {
  GameHarness game(TurnOptions());
  EnterBoard(game, 0);
  Stake(game, "RED", "100");
  Pull(game, true);
  StepUntil(game, [](const GameHarness::Json& s) { return s["screen"] == "GameOver"; });
  game.Step(kTransition);
  ASSERT_TRUE(Shown(game, "btnCloseButton"));
  PressBack(game);
  EXPECT_EQ(ScreenOf(game), "GameOver");
  EXPECT_FALSE(Shown(game, "btnCloseButton"));
  PressBack(game);
  EXPECT_EQ(ScreenOf(game), "MainMenu");
}

TEST(BackKeyTest, OnTheMainMenuEscapeAsksBeforeTheGameIsLeft) {
  GameHarness game(TurnOptions());
  game.Step(0.5);
  PressBack(game);
  GameHarness::Json popup = Popup(game);
  ASSERT_EQ(popup["shown"], true);
  EXPECT_EQ(popup["title"], "QUIT GAME?");
  EXPECT_EQ(popup["ok"], "YES");
  EXPECT_EQ(popup["cancel"], "NO");
  // Escape again is "no": the box closes and the game goes on.
  PressBack(game);
  EXPECT_EQ(Popup(game)["shown"], false);
  EXPECT_FALSE(game.Context().QuitRequested());
  EXPECT_EQ(ScreenOf(game), "MainMenu");
  // Asked again, "yes" leaves.
  PressBack(game);
  Answer(game, "okButton");
  EXPECT_TRUE(game.Context().QuitRequested());
}

TEST(BackKeyTest, AnUnknownKeyIsRefusedAndChangesNothing) {
  GameHarness game(TurnOptions());
  game.Step(0.5);
  GameHarness::Json answer = game.Send({{"cmd", "key"}, {"key", "Hyper"}});
  EXPECT_EQ(answer["ok"], false);
  EXPECT_NE(answer.value("error", "").find("Hyper"), std::string::npos);
  EXPECT_EQ(Popup(game)["shown"], false);
}

}  // namespace
