// The game manager: its states and their entry effects, the colours, the controllers it finds,
// and the internet check at creation and on every change of focus.
#include <gtest/gtest.h>

#include "FrameLoop.h"
#include "LocalHttpServer.h"
#include "engine/core/Context.h"
#include "engine/platform/Settings.h"
#include "game/core/CoverController.h"
#include "game/core/GameManager.h"
#include "game/core/PoolManager.h"
#include "game/core/PopupController.h"
#include "game/core/UIManager.h"
#include "game/play/BetController.h"
#include "game/scenes/CanvasLayout.h"

namespace {

using testing_http::LocalHttpServer;

// The server is declared before the context, so it is destroyed after it and is still there while
// the context shuts down. The bets stand in for the turn's controllers: a bet that is gone shows
// that they were reset.
class GameManagerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.GetLog().StartCapture();
    ctx.GetLog().SetQuiet(true);
    server.Route("/check", {200, "up"});
    // The address must be set before the scene is built, because the manager sends its first check
    // when it is created.
    ctx.Provide(std::make_unique<engine::Settings>()).Set("internetCheckUrl", server.Url("/check"));
    scene.Build([&] {
      engine::SceneObject* managers = scene.CreateObject("GameManager");
      gameManager = managers->AddComponent<GameManager>();
      bets = managers->AddComponent<BetController>();
      BuildCanvas(scene);
    });
  }
  void Frames(int n) { testing_http::RunFrames(ctx, n); }
  // Counts requests that have reached the server, which can be before their answers reach the
  // manager.
  std::size_t Checks() const { return server.Requests().size(); }

  LocalHttpServer server;
  engine::Context ctx;
  engine::Scene& scene = ctx.CreateEmptyScene();
  GameManager* gameManager = nullptr;
  BetController* bets = nullptr;
};

// Entering each state from a time scale of 0.5: which scale it leaves, and whether the turn's
// controllers were reset.
TEST_F(GameManagerFixture, EachStateHasItsEntryEffects) {
  struct Case {
    GameState state;
    float scaleAfter;
    bool resetsTheTurn;
  } cases[] = {
      {GameState::MainMenu, 1, false},   {GameState::InGame, 1, false},     {GameState::GameOver, 1, false},
      {GameState::Pause, 0, false},      {GameState::Store, 0.5f, false},   {GameState::Option, 0.5f, false},
      {GameState::LevelMenu, 1, true},   {GameState::Tutorial, 0.5f, false}, {GameState::DailyReward, 0.5f, false},
      {GameState::Settings, 0.5f, false}, {GameState::Reward, 0.5f, false}, {GameState::Roll, 0.5f, false},
      {GameState::LeaderBoard, 0.5f, false}, {GameState::TapMenu, 0.5f, false},
      {GameState::Statistics, 0.5f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(GameStateName(c.state)));
    // 0.5 is neither the running scale nor the paused one, so a state that leaves the clock alone
    // can be told from one that sets it.
    ctx.GetTime().SetTimeScale(0.5f);
    // Placed afresh for every case, since LevelMenu clears it and the later states would otherwise
    // seem to reset it too.
    bets->GetBetData(ColorType::RED).betAmount = 100;
    gameManager->SetGameState(c.state);
    EXPECT_EQ(gameManager->currentState(), c.state);
    EXPECT_FLOAT_EQ(ctx.GetTime().TimeScale(), c.scaleAfter);
    EXPECT_EQ(bets->hasBet(), !c.resetsTheTurn);
  }
}

TEST_F(GameManagerFixture, AfterPauseOnlyTheFourPlayingStatesStartTheClockAgain) {
  const GameState others[] = {GameState::Store,    GameState::Option,      GameState::Tutorial, GameState::DailyReward,
                              GameState::Settings, GameState::Reward,      GameState::Roll,     GameState::LeaderBoard,
                              GameState::TapMenu,  GameState::Statistics, GameState::Pause};
  gameManager->SetGameState(GameState::Pause);
  for (GameState state : others) {
    // The scale is not put back between states, so it must stay 0 through the whole list. Store,
    // for one, leaves the pause in force, while Pause sets 0 itself.
    gameManager->SetGameState(state);
    EXPECT_EQ(ctx.GetTime().TimeScale(), 0) << GameStateName(state);
  }
  gameManager->SetGameState(GameState::GameOver);
  EXPECT_EQ(ctx.GetTime().TimeScale(), 1);
}

TEST_F(GameManagerFixture, ARepeatedStateBecomesItsOwnPreviousStateAndStillHasItsEffects) {
  gameManager->SetGameState(GameState::InGame);
  gameManager->SetGameState(GameState::LevelMenu);
  EXPECT_EQ(gameManager->previousState(), GameState::InGame);
  // The bet and the stopped clock undo what the first entry did, so that the effects of the second
  // entry can be seen.
  bets->GetBetData(ColorType::BLUE).betAmount = 5;
  ctx.GetTime().SetTimeScale(0);
  gameManager->SetGameState(GameState::LevelMenu);
  // The previous state is whatever was current at the call, with no check for a repeat, so InGame
  // is forgotten here.
  EXPECT_EQ(gameManager->previousState(), GameState::LevelMenu);
  EXPECT_EQ(gameManager->currentState(), GameState::LevelMenu);
  EXPECT_EQ(ctx.GetTime().TimeScale(), 1);
  EXPECT_FALSE(bets->hasBet()) << "the controllers are reset again";
}

TEST_F(GameManagerFixture, ColoursFollowTheTableAndAnythingElseIsOpaqueWhite) {
  // Yellow is not pure: its green is 235 / 255 and its blue 4 / 255. NONE and the value 42, which
  // has no entry in the table, both end in white.
  struct Case {
    ColorType type;
    engine::Color color;
  } cases[] = {
      {ColorType::RED, {1, 0, 0, 1}},   {ColorType::GREEN, {0, 1, 0, 1}},
      {ColorType::WHITE, {1, 1, 1, 1}}, {ColorType::BLUE, {0, 0, 1, 1}},
      {ColorType::PINK, {1, 0, 1, 1}},  {ColorType::YELLOW, {1, 0.92156863f, 0.015686275f, 1}},
      {ColorType::NONE, {1, 1, 1, 1}},  {static_cast<ColorType>(42), {1, 1, 1, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(GameManager::GetColor(c.type), c.color) << static_cast<int>(c.type);
}

TEST_F(GameManagerFixture, TheColourSpriteIsTheElementOfItsValue) {
  // Each sprite is named after its index, so the name shows which element was picked. Seven
  // sprites fill 0 to 6, and value 7, one past the end, must give null instead of reading beyond
  // the list.
  for (int i = 0; i < 7; ++i) {
    auto sprite = std::make_shared<engine::render::Sprite>();
    sprite->name = std::to_string(i);
    gameManager->colorSprite.push_back(sprite);
  }
  EXPECT_EQ(GameManager::GetColorSprite(ColorType::PINK)->name, "4");
  EXPECT_EQ(GameManager::GetColorSprite(ColorType::NONE)->name, "6");
  EXPECT_EQ(GameManager::GetColorSprite(static_cast<ColorType>(7)), nullptr);
}

TEST_F(GameManagerFixture, TheInternetIsCheckedAtCreationAndOnEveryFocusChangeAndTheLastAnswerStands) {
  EXPECT_TRUE(gameManager->IsConnectedToInternet()) << "true until an answer comes";
  ASSERT_TRUE(testing_http::RunFramesUntil(ctx, [&] { return Checks() == 1; }));
  // Losing and gaining focus both send a check, so two changes bring the count from 1 to 3.
  ctx.SetFocus(false);
  ctx.SetFocus(true);
  ASSERT_TRUE(testing_http::RunFramesUntil(ctx, [&] { return Checks() == 3; }));
  // The requests have arrived, but their answers may still be on the way; these frames give the
  // manager time to take them in.
  Frames(10);
  EXPECT_TRUE(gameManager->IsConnectedToInternet());
  server.Route("/check", {503, "down"});
  ctx.SetFocus(false);
  // Waits for the answer and not for the request count, because the flag keeps its old value until
  // the 503 has been handled.
  ASSERT_TRUE(testing_http::RunFramesUntil(ctx, [&] { return !gameManager->IsConnectedToInternet(); }));
  EXPECT_EQ(Checks(), 4u);
  server.Route("/check", {200, "up again"});
  ctx.SetFocus(true);
  ASSERT_TRUE(testing_http::RunFramesUntil(ctx, [&] { return gameManager->IsConnectedToInternet(); }));
  EXPECT_EQ(Checks(), 5u);
}

// Singletons are found per process: these two build their own context while no other lives.
TEST(GameManagerFinds, ControllersInTheSceneAtCreationAndLeavesAbsentOnesEmpty) {
  engine::Context ctx;
  ctx.GetLog().SetQuiet(true);
  engine::Scene& full = ctx.CreateEmptyScene();
  GameManager* found = nullptr;
  full.Build([&] {
    // The manager is added before the controllers it should find, so the lookup has to wait until
    // the build function has created them.
    found = full.CreateObject("GameManager")->AddComponent<GameManager>();
    full.CreateObject("Popup")->AddComponent<PopupController>();
    full.CreateObject("Cover")->AddComponent<CoverController>();
    full.CreateObject("Pools")->AddComponent<PoolManager>();
    full.CreateObject("Bets")->AddComponent<BetController>();
  });
  EXPECT_EQ(found->popupController, full.FindObjectOfType<PopupController>());
  EXPECT_EQ(found->coverController, full.FindObjectOfType<CoverController>());
  EXPECT_EQ(found->poolManager, full.FindObjectOfType<PoolManager>());
  EXPECT_EQ(found->betController, full.FindObjectOfType<BetController>());
  EXPECT_NE(found->popupController, nullptr);
  EXPECT_EQ(found->playerController, nullptr);
  EXPECT_EQ(found->cameracController, nullptr);
}

TEST(GameManagerFinds, AManagerThatIsNotInTheSceneMadeOnTheFlyWithAWarning) {
  engine::Context ctx;
  ctx.GetLog().StartCapture();
  ctx.GetLog().SetQuiet(true);
  engine::Scene& empty = ctx.CreateEmptyScene();
  // Unlike the manager's lookup of controllers, instance() creates what it cannot find, placing it
  // in the current scene and logging a warning. The second call below returns the same object, so
  // the temporary one is kept.
  UIManager* made = UIManager::instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetObject().Name(), "Temp Instance of UIManager");
  EXPECT_EQ(&made->GetScene(), &empty);
  EXPECT_TRUE(ctx.GetLog().Contains(engine::LogLevel::Warning, "No instance of UIManager, a temporary one is created."));
  EXPECT_EQ(UIManager::instance(), made);
}

}  // namespace
