// The main scene built a second time in one run (as coming back from the showcase does) behaves
// like the first build: the ads slots load, the UI scale is set, every singleton and controller is
// the new scene's, the pools are filled, and a turn plays to the result screen.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "TurnSteps.h"
#include "engine/ui/CanvasScaler.h"
#include "game/core/GameConstants.h"
#include "game/core/GameManager.h"
#include "game/core/PoolManager.h"
#include "game/core/ResourceManager.h"
#include "game/core/UIHelper.h"
#include "game/core/UIManager.h"
#include "game/online/AdManager.h"
#include "game/online/LeaderboardManager.h"
#include "game/play/InputController.h"
#include "game/scenes/MainScene.h"

namespace {

// Every reference GameManager finds at creation, by name.
std::vector<std::pair<const char*, const engine::Component*>> FoundControllers(const GameManager& gm) {
  // The members have different types, so each is cast to a Component pointer to share one list,
  // and the text beside it is what a failed check prints. A controller newly added to GameManager
  // is checked only once it is listed here too.
  return {{"marketDataController", (const engine::Component*)gm.marketDataController},
          {"popupController", (const engine::Component*)gm.popupController},
          {"poolManager", (const engine::Component*)gm.poolManager},
          {"cameracController", (const engine::Component*)gm.cameracController},
          {"inputController", (const engine::Component*)gm.inputController},
          {"boardController", (const engine::Component*)gm.boardController},
          {"betController", (const engine::Component*)gm.betController},
          {"coverController", (const engine::Component*)gm.coverController},
          {"cubeController", (const engine::Component*)gm.cubeController},
          {"playerController", (const engine::Component*)gm.playerController},
          {"mainMenuController", (const engine::Component*)gm.mainMenuController},
          {"levelMenuController", (const engine::Component*)gm.levelMenuController},
          {"inGameController", (const engine::Component*)gm.inGameController},
          {"pauseController", (const engine::Component*)gm.pauseController},
          {"gameOverController", (const engine::Component*)gm.gameOverController}};
}

// Takes the singleton from its static accessor and holds it against the scene in two ways: the
// object must belong to that scene, and a search of the scene must find that very object.
template <class T>
void ExpectSingletonOf(engine::Scene& scene, const char* name) {
  T* instance = T::instance();
  ASSERT_NE(instance, nullptr) << name;
  // A non-null pointer alone proves little on the second build, since an instance kept from the
  // first would pass that check too.
  EXPECT_EQ(&instance->GetScene(), &scene) << name << " is not the new scene's";
  EXPECT_EQ(instance, scene.FindObjectOfType<T>()) << name;
}

void ExpectBuiltAnew(GameHarness& game) {
  // The scene is asked for afresh on each call, because loading the main scene again replaces the
  // active one.
  engine::Scene& scene = *game.Context().ActiveScene();
  ExpectSingletonOf<GameManager>(scene, "GameManager");
  ExpectSingletonOf<UIManager>(scene, "UIManager");
  ExpectSingletonOf<UIHelper>(scene, "UIHelper");
  ExpectSingletonOf<AdManager>(scene, "AdManager");
  ExpectSingletonOf<LeaderboardManager>(scene, "LeaderboardManager");
  ExpectSingletonOf<ResourceManager>(scene, "ResourceManager");
  for (const auto& [name, controller] : FoundControllers(*GameManager::instance())) {
    ASSERT_NE(controller, nullptr) << name;
    EXPECT_EQ(&controller->GetScene(), &scene) << name;
  }
  AdManager& ads = *AdManager::instance();
  EXPECT_TRUE(ads.rewardedInGameIcon->IsLoaded());
  EXPECT_TRUE(ads.rewardedInGameShuffle->IsLoaded());
  EXPECT_TRUE(ads.randomInterstitial->IsLoaded());
  // The expected factor goes with the 2340 x 1080 screen at 480 dpi that the test sets up, so a
  // change there may need a new number here. Both the remembered factor and the canvas's own are
  // compared.
  EXPECT_NEAR(UIHelper::lastScaleFactor(), 1.61194f, 1e-5f);
  EXPECT_NEAR(scene.FindObjectOfType<engine::ui::CanvasScaler>()->scaleFactor, 1.61194f, 1e-5f);
  EXPECT_FALSE(GameManager::instance()->poolManager->GetObjectPool(GameConstants::ONEHUNDRED)->empty());
}

// Plays one paid turn, with 100 on RED at the first board, and ends on the result screen.
void PlayATurn(GameHarness& game) {
  EnterBoard(game, 0);
  Stake(game, "RED", "100");
  Pull(game, true);
  GameHarness::Json paid = WaitForResult(game);
  ASSERT_FALSE(paid["popup"]["shown"]) << "unreadable dice";
  // The state that ends the wait is compared once more, so a wait that runs out before the screen
  // changes fails the test.
  EXPECT_EQ(StepUntil(game, [](const GameHarness::Json& s) { return s["screen"] == "GameOver"; }, 5)["screen"],
            "GameOver");
  EXPECT_EQ(GameManager::instance()->inputController->OnClickDown.ListenerCount(), 0u)
      << "the board still listens for taps once the turn screen is left";
}

TEST(RebuiltScene, ASecondBuildOfTheMainSceneBehavesLikeTheFirst) {
  HarnessOptions options = TurnOptions();
  options.width = 2340;
  options.height = 1080;
  options.dpi = 480;
  // One harness serves both builds, so whatever the first leaves in statics is still there when
  // the second starts.
  GameHarness game(options);
  for (int build = 1; build <= 2; ++build) {
    SCOPED_TRACE("build " + std::to_string(build));
    // The first build comes with the harness, so only the second has to be loaded.
    if (build == 2) game.Context().LoadScene(kMainSceneIndex);
    // The ads slots need this half second to load before they are checked.
    game.Step(0.5);
    ExpectBuiltAnew(game);
    PlayATurn(game);
  }
  EXPECT_EQ(game.State()["gameState"], "GameOver");
}

}  // namespace
