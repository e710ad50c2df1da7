// A transition between two screens of the screen pattern, played through automation clicks.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "TestScreen.h"

namespace {

using Json = GameHarness::Json;
constexpr double kFrame = 1.0 / 60.0;

// The main menu's slot and the store's hold test screens that lead to each other.
HarnessOptions TwoScreens() {
  // The extend function adds the test screens to the scene the harness builds. Each gets the state
  // it stands for and the state its btnNext leads to.
  HarnessOptions options;
  options.extend = [](engine::Scene& scene) {
    AddTestScreen(scene, GameState::MainMenu, GameState::Store);
    AddTestScreen(scene, GameState::Store, GameState::MainMenu);
  };
  return options;
}

// Runs single frames until the game state is `state`; the time it became so, or -1.
double TimeWhenStateIs(GameHarness& game, const std::string& state, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    // The state is read before stepping, so a state already reached costs no frame and the time
    // returned is that of the frame in which it was first seen. The -1 for a timeout fails the
    // caller's check for a time above 0.
    Json now = game.State();
    if (now["gameState"] == state) return now["time"].get<double>();
    game.Ok({{"cmd", "step"}, {"frames", 1}});
  }
  return -1;
}

TEST(ScreenTransition, TheStateChangesWhenTheSecondScreenIsEnteredAFifthOfASecondAfterTheClick) {
  GameHarness game(TwoScreens());
  game.Step(0.5);
  Json start = game.State();
  ASSERT_EQ(start["gameState"], "MainMenu");
  ASSERT_EQ(start["screen"], "MainMenu");
  game.Audio().ClearPlays();

  game.Ok({{"cmd", "click"}, {"name", "btnNext"}});  // the store's own btnNext is hidden
  Json leaving = game.State();
  double clickedAt = leaving["time"].get<double>();  // the release frame clicks
  EXPECT_EQ(leaving["gameState"], "MainMenu");
  EXPECT_TRUE(leaving["screen"].is_null()) << "neither screen reacts between the two";
  EXPECT_EQ(game.Plays("Audio/SFX/MouseClick"), 1);

  // Sixty frames are one second, five times the expected wait.
  double enteredAt = TimeWhenStateIs(game, "Store", 60);
  ASSERT_GT(enteredAt, 0) << "the store was never entered";
  // The margin is a frame and a half, 0.025 s, as the change can only be seen on whole frames:
  // anything from 0.175 to 0.225 s passes.
  EXPECT_NEAR(enteredAt - clickedAt, 0.2, 1.5 * kFrame);
  Json entered = game.State();
  EXPECT_EQ(entered["screen"], "Store");

  game.Step(1);
  EXPECT_EQ(game.State()["gameState"], "Store");
  EXPECT_EQ(game.Plays("Audio/SFX/MouseClick"), 1) << "one click, one sound";
  // Counts the plays of any path, so no second sound of another kind slipped in.
  EXPECT_EQ(game.Audio().Plays().size(), 1u);
}

TEST(ScreenTransition, ASecondClickDuringTheFadeOutDoesNothing) {
  GameHarness game(TwoScreens());
  game.Step(0.5);
  game.Audio().ClearPlays();
  game.Ok({{"cmd", "click"}, {"name", "MainMenuPanel/btnNext"}});
  // Sent with Send and not Ok, because this click is expected to be refused and its error text is
  // read below.
  Json again = game.Send({{"cmd", "click"}, {"name", "MainMenuPanel/btnNext"}});
  EXPECT_FALSE(again["ok"]);
  EXPECT_EQ(again["error"].get<std::string>().rfind("still opening or closing", 0), 0u) << again.dump();
  game.Step(0.5);
  EXPECT_EQ(game.State()["gameState"], "Store");
  EXPECT_EQ(game.Plays("Audio/SFX/MouseClick"), 1);
}

TEST(ScreenTransition, TheScreensLeadBackAndForth) {
  GameHarness game(TwoScreens());
  game.Step(0.5);
  for (const char* expected : {"Store", "MainMenu", "Store"}) {
    game.Ok({{"cmd", "click"}, {"name", "btnNext"}});
    // Covers the 0.2 s until the next screen is entered and leaves time for it to open; a click
    // during a fade would be refused.
    game.Step(0.4);
    Json state = game.State();
    EXPECT_EQ(state["gameState"], expected);
    EXPECT_EQ(state["screen"], expected);
  }
  EXPECT_EQ(game.Plays("Audio/SFX/MouseClick"), 3);
}

}  // namespace
