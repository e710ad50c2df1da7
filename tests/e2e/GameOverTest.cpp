// The result screen through automation clicks. The turn screen is built by another part of the
// game: a stand-in on its slot leads to the result screen, after the test has left the dice, the
// bet book and the tallies as a paid turn leaves them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "MenuSteps.h"
#include "TestScreen.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Text.h"
#include "game/play/CameracController.h"
#include "game/play/Cube.h"
#include "game/play/CubeController.h"
#include "game/play/GameOverController.h"
#include "game/play/GameOverHistoryView.h"
#include "game/play/GameOverView.h"

namespace {

using Json = GameHarness::Json;

struct Stake {
  ColorType color;
  int amount;
};

// A turn played on board 0 up to its result: the dice read `dice`, the book holds `stakes` (a
// colour may come twice: the amounts add up as confirming twice does), and the tallies are set.
struct PlayedTurn {
  explicit PlayedTurn(std::vector<ColorType> dice, std::vector<Stake> stakes = {}, int prizeGiven = 0,
                      int prizeTaken = 0, bool withMine = false)
      : game(Options(withMine)) {
    game.Step(0.5);
    OpenBoardSelection(game);
    Go(game, "marketView0/btnSelect");
    std::vector<Cube*>& cubes = GameManager::instance()->cubeController->cubes;
    for (std::size_t i = 0; i < dice.size() && i < cubes.size(); ++i) cubes[i]->selectedType = dice[i];
    for (const Stake& s : stakes) {
      BetData& record = Bets().GetBetData(s.color);
      record.betAmount += s.amount;
      record.hasBet = true;
      Player().totalBetAmount += s.amount;
    }
    PlayerController& player = Player();
    player.prizeGiven = prizeGiven;
    player.prizeTaken = prizeTaken;
    player.win = prizeTaken < prizeGiven;
    player.draw = prizeGiven == prizeTaken;
    game.Audio().ClearPlays();
    Go(game, "InGamePanel/btnNext");
  }
  static HarnessOptions Options(bool withMine) {
    HarnessOptions options;
    options.welcomeBonusTaken = true;
    options.extend = [withMine](engine::Scene& scene) {
      AddTestScreen(scene, GameState::InGame, GameState::GameOver);
      if (withMine) AddTestScreen(scene, GameState::TapMenu, GameState::Reward);
      else TestSlot(scene, GameState::TapMenu);
    };
    return options;
  }
  GameOverView& View() { return *GameManager::instance()->gameOverController->gameOverView; }
  engine::ui::Text& Computation(ColorType color) {
    engine::SceneObject& image = View().gameOverHistoryView->imgColor[int(color)]->GetObject();
    return *image.GetComponentInChildren<engine::ui::Text>(true);
  }

  GameHarness game;
};

TEST(GameOver, TheHistoryShowsTheDiceAndEachColoursComputationInItsColourAndSize) {
  // RED staked 1,000 and up twice; GREEN staked 50 and not up; WHITE unstaked and up once; BLUE
  // staked twice (100, then 50) and not up; PINK and YELLOW neither.
  PlayedTurn turn({ColorType::RED, ColorType::WHITE, ColorType::RED},
                  {{ColorType::RED, 1000}, {ColorType::GREEN, 50}, {ColorType::BLUE, 100}, {ColorType::BLUE, 50}});
  GameHarness& game = turn.game;
  EXPECT_EQ(game.State()["screen"], "GameOver");
  struct Row {
    ColorType color;
    const char* computation;
    engine::Color colour;
    float scale;
  } rows[] = {{ColorType::RED, "1,000 x 2 = 2,000", {0, 1, 0, 1}, 1.2f},
              {ColorType::GREEN, "50 x 0 = -50", {1, 0, 0, 1}, 1},
              {ColorType::WHITE, "0 x 1 = 0", {1, 1, 1, 1}, 1},
              {ColorType::BLUE, "150 x 0 = -150", {1, 0, 0, 1}, 1},
              {ColorType::PINK, "0 x 0 = 0", {1, 1, 1, 1}, 1},
              {ColorType::YELLOW, "0 x 0 = 0", {1, 1, 1, 1}, 1}};
  GameOverHistoryView& history = *turn.View().gameOverHistoryView;
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(ColorTypeName(row.color)));
    std::string name = "imgColor" + std::to_string(int(row.color)) + "/txtComputation";
    EXPECT_EQ(TextOf(game, name), row.computation);
    engine::ui::Text& text = turn.Computation(row.color);
    EXPECT_EQ(text.color, row.colour);
    EXPECT_EQ(text.GetTransform().LocalScale(), engine::Vec3(row.scale));
    EXPECT_EQ(history.imgColor[int(row.color)]->sprite, GameManager::GetColorSprite(row.color));
  }
  const ColorType drawn[] = {ColorType::RED, ColorType::WHITE, ColorType::RED};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(history.imgDrawnColor[i]->sprite, GameManager::GetColorSprite(drawn[i]));
  EXPECT_TRUE(Shown(game, "rectHistoryPanel"));
  EXPECT_TRUE(Shown(game, "btnPlayAgain"));
  for (const char* hidden : {"rectYouWinPanel", "rectYouLosePanel", "GameOverPanel/Play", "GameOverPanel/MainMenu",
                             "Share"})
    EXPECT_FALSE(Shown(game, hidden)) << hidden;
  EXPECT_EQ(game.Plays("Audio/SFX/Ding"), 1);
  EXPECT_EQ(GameManager::instance()->cameracController->currentState, CameracController::CameraState::ZOOMCUBE);
  bool music = false;
  for (const auto& play : game.Audio().Plays()) music |= play.path == "Audio/BGM1" && play.loop;
  EXPECT_TRUE(music);
}

// Closing the history shows the outcome: a win with what was won, a loss (a draw too) with what
// was lost; the tallies are zeroed.
TEST(GameOver, ClosingTheHistoryShowsTheWinOrTheLoseFaceAndZeroesTheTallies) {
  struct Case {
    const char* name;
    int given, taken;
    bool win;
    const char* amount;
  } cases[] = {{"win", 200, 50, true, "150"}, {"loss", 0, 200, false, "200"}, {"draw", 100, 100, false, "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayedTurn turn({ColorType::RED, ColorType::RED, ColorType::BLUE}, {{ColorType::RED, 100}}, c.given, c.taken);
    GameHarness& game = turn.game;
    game.Audio().ClearPlays();
    game.Ok({{"cmd", "click"}, {"name", "btnCloseButton"}});
    game.Step(0.1);
    EXPECT_FALSE(Shown(game, "rectHistoryPanel"));
    EXPECT_FALSE(Shown(game, "btnPlayAgain"));
    EXPECT_EQ(Shown(game, "rectYouWinPanel"), c.win);
    EXPECT_EQ(Shown(game, "rectYouLosePanel"), !c.win);
    EXPECT_EQ(TextOf(game, c.win ? "txtPrize" : "txtPrizeTaken"), c.amount);
    for (const char* button : {"GameOverPanel/Play", "GameOverPanel/MainMenu", "Share"})
      EXPECT_TRUE(Shown(game, button)) << button;
    EXPECT_EQ(game.Plays("Audio/SFX/Win"), c.win ? 1 : 0);
    EXPECT_EQ(game.Plays("Audio/SFX/Lose"), c.win ? 0 : 1);
    GameOverView& view = turn.View();
    EXPECT_EQ(view.winParticle->IsPlaying(), c.win);
    EXPECT_EQ(view.losePartcle->IsPlaying(), !c.win);
    EXPECT_EQ(Player().prizeGiven, 0);
    EXPECT_EQ(Player().prizeTaken, 0);
    EXPECT_EQ(Player().totalBetAmount, 0);
  }
}

// The flower turns half a turn every 2 s of real time, linearly and without end, also with the
// game time stopped.
TEST(GameOver, OnAWinTheFlowerSpinsOnRealTime) {
  PlayedTurn turn({ColorType::RED, ColorType::RED, ColorType::BLUE}, {{ColorType::RED, 100}}, 200, 0);
  turn.game.Ok({{"cmd", "click"}, {"name", "btnCloseButton"}});
  turn.game.Context().GetTime().SetTimeScale(0);
  engine::Transform& flower = turn.View().flowerRect->GetTransform();
  turn.game.Step(1);
  EXPECT_NEAR(flower.LocalEulerAngles().z, 90, 3) << "half way through the first half turn";
  turn.game.Step(2);
  EXPECT_NEAR(flower.LocalEulerAngles().z, 90, 3) << "each half turn starts again from 0";
  EXPECT_GT(engine::tween::StopTweens(flower), 0) << "still spinning";
}

TEST(GameOver, LeavingEmptiesTheBetBookAndEachButtonLeadsWhereItSays) {
  struct Case {
    const char* button;
    bool closeFirst;
    const char* screen;
  } cases[] = {{"btnPlayAgain", false, "InGame"},
               {"GameOverPanel/Play", true, "InGame"},
               {"GameOverPanel/MainMenu", true, "MainMenu"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    PlayedTurn turn({ColorType::RED, ColorType::RED, ColorType::BLUE}, {{ColorType::RED, 100}}, 200, 0);
    GameHarness& game = turn.game;
    if (c.closeFirst) Go(game, "btnCloseButton");
    Go(game, c.button);
    EXPECT_EQ(game.State()["screen"], c.screen);
    EXPECT_FALSE(Bets().hasBet());
    EXPECT_EQ(Player().totalBetAmount, 0);
    EXPECT_EQ(Player().prizeGiven, 0);
  }
}

// Without coins, playing again sends the player to mine gold, 0.3 s after the warning's OK; its
// close button leaves the player here. Without a gold-mining screen, OK leaves the player here too.
TEST(GameOver, PlayingAgainWithoutCoinsWarnsAndLeadsToTheGoldMine) {
  struct Case {
    bool mineBuilt;
    const char* answer;
    const char* screen;
  } cases[] = {{true, "okButton", "TapMenu"}, {true, "closeButton", "GameOver"}, {false, "okButton", "GameOver"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.answer) + (c.mineBuilt ? ", with the mine" : ", without it"));
    PlayedTurn turn({ColorType::RED, ColorType::GREEN, ColorType::BLUE}, {{ColorType::PINK, 100}}, 0, 100,
                    c.mineBuilt);
    GameHarness& game = turn.game;
    Player().playerData().coins = 0;
    game.Ok({{"cmd", "click"}, {"name", "btnPlayAgain"}});
    game.Step(0.3);
    Json popup = Popup(game);
    EXPECT_EQ(popup["title"], "WARNING!");
    EXPECT_EQ(popup["description"], "YOU DON'T HAVE ENOUGH COIN. TRY TO MINE GOLD TO GET COINS");
    EXPECT_EQ(popup["ok"], "OK");
    EXPECT_EQ(popup["showCancel"], false);
    EXPECT_EQ(popup["showClose"], true);
    game.Ok({{"cmd", "click"}, {"name", c.answer}});
    game.Step(0.25);
    EXPECT_EQ(game.State()["screen"], "GameOver") << "not before 0.3 s";
    game.Step(0.5);
    EXPECT_EQ(game.State()["screen"], c.screen);
    bool zeroed = std::string(c.answer) == "okButton";
    EXPECT_EQ(Player().prizeTaken, zeroed ? 0 : 100);
  }
}

}  // namespace
