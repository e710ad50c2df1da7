// The main menu and the reward menu through automation clicks: the way to a turn, the way back,
// the buttons of screens built later, the outside pages, the hidden social button, the badge.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "MenuSteps.h"
#include "TestScreen.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UrlOpener.h"
#include "engine/tween/Shortcuts.h"
#include "game/economy/LevelMenuController.h"
#include "game/menus/MainMenuController.h"
#include "game/menus/MainMenuView.h"

namespace {

using Json = GameHarness::Json;

// Quiet menus (no welcome offer) with a stand-in for the turn screen, which leads to the pause.
HarnessOptions WithTurnStandIn() {
  HarnessOptions options;
  options.welcomeBonusTaken = true;
  options.extend = [](engine::Scene& scene) { AddTestScreen(scene, GameState::InGame, GameState::Pause); };
  return options;
}

engine::RecordingUrlOpener& Opener(GameHarness& game) {
  // The cast is to a reference, so it throws if the game holds another kind of opener, and a test
  // cannot go on with a wrong one.
  return dynamic_cast<engine::RecordingUrlOpener&>(*game.Context().Find<engine::UrlOpener>());
}

TEST(MainMenu, PlayLeadsThroughTheRewardMenuAndTheBoardSelectionToTheTurnOnTheBoardPicked) {
  // Two different boards, each in a fresh game, show that the index follows the card pressed and
  // is not a fixed value.
  for (int board : {0, 3}) {
    SCOPED_TRACE(board);
    GameHarness game(WithTurnStandIn());
    game.Step(0.5);
    EXPECT_EQ(game.State()["screen"], "MainMenu");
    Go(game, "Play");
    EXPECT_EQ(game.State()["screen"], "Reward");
    Go(game, "btnPlay");
    EXPECT_EQ(game.State()["screen"], "LevelMenu");
    // Cleared once the board selection is open, so the clicks on the way there do not count
    // towards the two expected below.
    game.Audio().ClearPlays();
    Go(game, "marketView" + std::to_string(board) + "/btnSelect");
    Json state = game.State();
    EXPECT_EQ(state["gameState"], "InGame");
    EXPECT_EQ(state["screen"], "InGame");
    EXPECT_EQ(GameManager::instance()->levelMenuController->boardIndex(), board);
    EXPECT_EQ(game.Plays("Audio/SFX/MouseClick"), 2) << "the card's click and the screen change's";
  }
}

TEST(MainMenu, NoBoardIsPickedBeforeTheFirstSelectAndALockedBoardHasNoPlayButton) {
  GameHarness game(WithTurnStandIn());
  game.Step(0.5);
  // An index of -1 stands for no board chosen; 0 would already mean the first one.
  EXPECT_EQ(GameManager::instance()->levelMenuController->boardIndex(), -1);
  OpenBoardSelection(game);
  // The refusal must say hidden and not merely not interactable: the button of a locked board is
  // absent from the card, not greyed out.
  EXPECT_EQ(Refusal(game, "marketView1/btnSelect").rfind("hidden", 0), 0u);
  EXPECT_EQ(game.State()["screen"], "LevelMenu");
}

TEST(MainMenu, EachBackButtonLeadsOneScreenBack) {
  GameHarness game(WithTurnStandIn());
  game.Step(0.5);
  OpenBoardSelection(game);
  Go(game, "btnBack");
  EXPECT_EQ(game.State()["screen"], "Reward");
  Go(game, "btnBack");
  Json state = game.State();
  EXPECT_EQ(state["screen"], "MainMenu");
  EXPECT_EQ(state["gameState"], "MainMenu");
}

// Until their screens exist these buttons are shown but take no press (a built screen is taken
// out of its slot for that); a screen put in place makes its button lead there.
TEST(MainMenu, ButtonsOfScreensNotBuiltYetAreShownButRefusedUntilTheScreenExists) {
  // The last field tells where the button is found: true means that the reward menu has to be
  // opened with Play first.
  struct Case {
    const char* button;
    GameState target;
    bool onRewardMenu;
  } cases[] = {{"Store", GameState::Store, false},
               {"Settings", GameState::Settings, false},
               {"btnLeaderBoard", GameState::LeaderBoard, false},
               {"btnDailyReward", GameState::DailyReward, false},
               {"btnBuy", GameState::TapMenu, true},
               {"btnRoll", GameState::Roll, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    for (bool built : {false, true}) {
      HarnessOptions options = WithTurnStandIn();
      options.extend = [&c, built](engine::Scene& scene) {
        if (built) AddTestScreen(scene, c.target, GameState::MainMenu);
        else TestSlot(scene, c.target);
      };
      GameHarness game(options);
      game.Step(0.5);
      if (c.onRewardMenu) Go(game, "Play");
      if (!built) {
        // Being refused as not interactable, and not as hidden, proves both halves of the rule:
        // the button is on show, but it takes no press.
        EXPECT_EQ(Refusal(game, c.button).rfind("not interactable", 0), 0u);
        continue;
      }
      Go(game, c.button);
      EXPECT_EQ(game.State()["screen"], std::string(GameStateName(c.target)));
    }
  }
}

TEST(MainMenu, TheShowcaseButtonLoadsSceneOneOnlyWhenThatSceneExists) {
  // The same button is tried without and with the scene registered; only in the second run does
  // the test go beyond the refusal.
  for (bool registered : {false, true}) {
    SCOPED_TRACE(registered);
    HarnessOptions options = WithTurnStandIn();
    options.showcase = registered;
    GameHarness game(options);
    game.Step(0.5);
    if (!registered) {
      EXPECT_EQ(Refusal(game, "btnProperty").rfind("not interactable", 0), 0u);
      continue;
    }
    game.Audio().ClearPlays();
    game.Ok({{"cmd", "click"}, {"name", "btnProperty"}});
    // The active scene is read only after a step, which gives the requested load time to take
    // place.
    game.Step(0.1);
    EXPECT_EQ(game.Context().ActiveScene()->Index(), MainMenuController::kPropertySceneIndex);
    EXPECT_EQ(game.Plays("Audio/SFX/MouseClick"), 0) << "no sound";
  }
}

TEST(MainMenu, RateOpensTheStorePageWithAClickAndMoreGamesTheDeveloperPageSilently) {
  GameHarness game(WithTurnStandIn());
  game.Step(0.5);
  const auto& settings = *game.Context().Find<engine::Settings>();
  game.Audio().ClearPlays();
  game.Ok({{"cmd", "click"}, {"name", "btnRate"}});
  ASSERT_EQ(Opener(game).opened.size(), 1u);
  EXPECT_EQ(Opener(game).opened[0], settings.Get("storePageUrl"));
  EXPECT_EQ(game.Plays("Audio/SFX/MouseClick"), 1);
  game.Ok({{"cmd", "click"}, {"name", "btnMoreGames"}});
  ASSERT_EQ(Opener(game).opened.size(), 2u);
  EXPECT_EQ(Opener(game).opened[1], settings.Get("developerPageUrl"));
  // The count still stands at 1 from the rate button, so the second page opened without a sound.
  EXPECT_EQ(game.Plays("Audio/SFX/MouseClick"), 1);
  EXPECT_EQ(game.State()["screen"], "MainMenu") << "the menu stays";
}

TEST(MainMenu, EnteringAgainAndAgainLeavesOneHandlerPerButton) {
  GameHarness game(WithTurnStandIn());
  game.Step(0.5);
  // With the start, the three rounds make four entries into the main menu. If each entry added a
  // handler without removing the last, the single click below would open the page four times.
  for (int i = 0; i < 3; ++i) {
    Go(game, "MainMenuPanel/Play");
    Go(game, "RewardPanel/btnBack");
  }
  game.Audio().ClearPlays();
  game.Ok({{"cmd", "click"}, {"name", "btnRate"}});
  EXPECT_EQ(Opener(game).opened.size(), 1u);
  EXPECT_EQ(game.Plays("Audio/SFX/MouseClick"), 1);
}

TEST(MainMenu, TheSocialButtonIsNeverShown) {
  GameHarness game(WithTurnStandIn());
  game.Step(0.5);
  EXPECT_EQ(Refusal(game, "btnFacebook").rfind("hidden", 0), 0u);
  auto* view = GameManager::instance()->mainMenuController->mainMenuView;
  // Shown by force, so that the refusal at the end proves that entering the menu hides the button,
  // and not merely that it began hidden.
  view->btnFacebook->GetObject().SetActive(true);  // whatever shows it, the next entry hides it
  Go(game, "MainMenuPanel/Play");
  Go(game, "RewardPanel/btnBack");
  EXPECT_EQ(Refusal(game, "btnFacebook").rfind("hidden", 0), 0u);
}

TEST(MainMenu, TheMenuMusicIsOneOfTheTwoTracksLoopedOncePerScene) {
  GameHarness game(WithTurnStandIn());
  game.Step(0.5);
  Go(game, "Play");
  Go(game, "btnBack");
  // The plays are not cleared before this, so the count covers the start of the scene as well as
  // the return from the reward menu.
  int started = 0;
  for (const auto& play : game.Audio().Plays()) {
    // Clicks and other effects are in the same list, so only paths under the music folder are
    // looked at.
    if (play.path.rfind("Audio/BGM", 0) != 0) continue;
    ++started;
    EXPECT_TRUE(play.path == "Audio/BGM0" || play.path == "Audio/BGM1") << play.path;
    EXPECT_TRUE(play.loop);
  }
  EXPECT_EQ(started, 1) << "entering the menu again does not start it again";
}

TEST(MainMenu, TheDailyRewardBadgeShakesWithoutEndWhileShownAndStopsWhenHidden) {
  GameHarness game(WithTurnStandIn());
  game.Step(0.5);
  MainMenuController& menu = *GameManager::instance()->mainMenuController;
  engine::SceneObject& badge = *menu.mainMenuView->notifGO;
  menu.ShowDailyNotification(false);  // a first start offers a reward at once
  EXPECT_FALSE(badge.ActiveSelf());
  // Taken while the badge is hidden and at rest, as the point from which the shake is measured.
  engine::Vec3 rest = badge.GetTransform().LocalPosition();
  menu.ShowDailyNotification(true);
  EXPECT_TRUE(badge.ActiveSelf());
  float moved = 0;
  // One frame at a time, so that the largest distance is caught on its way; a single step of two
  // seconds would see only the final position.
  for (int frame = 0; frame < 120; ++frame) {  // two seconds: far beyond one 0.3 s shake
    game.Ok({{"cmd", "step"}, {"frames", 1}});
    moved = std::max(moved, glm::length(badge.GetTransform().LocalPosition() - rest));
  }
  EXPECT_GT(moved, 0.5f);
  // A strength of 5 on each of three axes allows a distance of at most 5 times the root of 3,
  // about 8.66, with a little room for rounding.
  EXPECT_LE(moved, 5 * std::sqrt(3.0f) + 1e-3f) << "within the strength of 5";
  // Counting the tweens also ends them, so the badge is shown once more below to start a new
  // shake. Without that, the final count of 0 would hold even if hiding stopped nothing.
  EXPECT_GT(engine::tween::StopTweens(badge.GetTransform()), 0) << "still shaking";
  menu.ShowDailyNotification(true);
  menu.ShowDailyNotification(false);
  EXPECT_FALSE(badge.ActiveSelf());
  EXPECT_EQ(engine::tween::StopTweens(badge.GetTransform()), 0) << "hiding stopped the shakes";
}

}  // namespace
