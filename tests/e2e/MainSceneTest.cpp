// The main scene's frame, headless: canvas, slots, popup, cover, camera, sprites, sounds, pools.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "game/core/CoverController.h"
#include "game/core/GameManager.h"
#include "game/core/PopupController.h"
#include "game/core/PoolManager.h"
#include "game/core/UIManager.h"
#include "game/scenes/CanvasLayout.h"
#include "game/scenes/MainScene.h"

namespace {

using Json = GameHarness::Json;

// Checks the assembled main scene by building a GameHarness for each test, stepping it by fixed
// amounts of time and then looking at the result from two sides. One side is the live objects,
// reached through this helper or GameManager::instance(); the other is the JSON state and the
// automation requests a driver would send. The steps carry meaning: they decide whether the
// curtain is still closed, a fade is under way or the popup has opened, so changing one can change
// what a test sees. Tests that hold a popup open with the harness's default screen pass
// NoWelcomeOffer().
engine::Scene& SceneOf(GameHarness& game) { return *game.Context().ActiveScene(); }

// The welcome bonus was taken in an earlier run, so its offer does not come up over a message.
HarnessOptions NoWelcomeOffer() {
  HarnessOptions options;
  options.welcomeBonusTaken = true;
  return options;
}

TEST(MainScene, TheCanvasScalesWithTheScreenHeightAndHasOneHiddenRegisteredSlotPerState) {
  GameHarness game;
  game.Step(0.1);
  engine::Scene& scene = SceneOf(game);
  engine::SceneObject* canvas = scene.FindObject("Canvas");
  ASSERT_NE(canvas, nullptr);
  auto* scaler = canvas->GetComponent<engine::ui::CanvasScaler>();
  ASSERT_NE(scaler, nullptr);
  EXPECT_EQ(scaler->uiScaleMode, engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  EXPECT_EQ(scaler->referenceResolution, engine::Vec2(1920, 1080));
  // 1 gives the height all the weight, so only the height sets the scale: a screen 1440 px high
  // shows 1440 / 1080 = 1.33 px per UI unit, however wide it is.
  EXPECT_EQ(scaler->matchWidthOrHeight, 1);
  EXPECT_NE(canvas->GetComponent<engine::ui::Canvas>(), nullptr);
  EXPECT_NE(engine::ui::EventSystem::Current(scene), nullptr);
  auto* uiManager = canvas->GetComponent<UIManager>();
  ASSERT_NE(uiManager, nullptr);
  EXPECT_EQ(UIManager::instance(), uiManager);
  EXPECT_EQ(game.Context().GetTime().TargetFrameRate(), 60);
  // Together with the name check in the loop this pins one panel to each state; the loop alone
  // would pass on an empty dictionary.
  ASSERT_EQ(uiManager->uiDictionary.size(), std::size_t(kGameStateCount));
  for (const auto& [state, panel] : uiManager->uiDictionary) {
    EXPECT_EQ(panel->Name(), PanelSlotName(state));
    EXPECT_EQ(panel->Parent(), canvas);
    auto* group = panel->GetComponent<engine::ui::CanvasGroup>();
    ASSERT_NE(group, nullptr) << panel->Name();
    // Its alpha is left unchecked because 0.1 s falls within the fade, but it must take input
    // already.
    if (state == GameState::MainMenu) {  // the first screen, fading in
      EXPECT_TRUE(group->interactable);
      continue;
    }
    EXPECT_EQ(group->alpha, 0);
    EXPECT_FALSE(group->blocksRaycasts) << panel->Name() << " must let touches through";
    EXPECT_FALSE(group->interactable);
  }
  EXPECT_EQ(PanelSlotName(GameState::InGame), "InGamePanel");
}

TEST(MainScene, StartsInTheMainMenuWithThePopupHiddenAndTheCurtainOpeningHalfWay) {
  GameHarness game;
  game.Step(0.5);
  Json state = game.State();
  EXPECT_EQ(state["gameState"], "MainMenu");
  EXPECT_EQ(state["screen"], "MainMenu");
  // The whole object is compared, so a missing or extra key fails as well as a wrong value. The
  // labels are those in place before any ShowPopup call.
  EXPECT_EQ(state["popup"], (Json{{"shown", false}, {"title", ""}, {"description", ""}, {"ok", "OK"},
                                  {"cancel", "CANCEL"}, {"showOk", true}, {"showCancel", true}, {"showClose", true}}));
  GameManager* gameManager = GameManager::instance();
  ASSERT_NE(gameManager->popupController, nullptr);
  ASSERT_NE(gameManager->coverController, nullptr);
  EXPECT_EQ(gameManager->poolManager, SceneOf(game).FindObjectOfType<PoolManager>());
  PopupController& popup = *gameManager->popupController;
  EXPECT_EQ(popup.rectPopupPanel->GetTransform().LocalScale().x, 0);
  EXPECT_FALSE(popup.canvasGroup->interactable);
  CoverController& cover = *gameManager->coverController;
  EXPECT_EQ(cover.leftAnimator->GetInteger("Open"), 1);
  // At 0.5 s the halves have only been told to open; by 1 s they must have come to rest.
  game.Step(0.5);
  for (engine::ui::RectTransform* half : {cover.leftRectCover, cover.rightRectCover}) {
    // The halves move to opposite sides, hence the absolute value. The comparison is exact, so a
    // slide that stops just short of movePos fails.
    EXPECT_EQ(std::abs(half->AnchoredPosition().x), cover.movePos);
    EXPECT_EQ(half->Size().x, 1000);
    EXPECT_EQ(half->Size().y, 1080) << "as tall as the screen";
  }
}

TEST(MainScene, TheCameraLooksAtTheBoardsPlaceAndTheColoursHaveTheirSprites) {
  GameHarness game;
  game.Step(0.1);
  engine::render::Camera* camera = engine::render::Camera::Main(game.Context());
  ASSERT_NE(camera, nullptr);
  EXPECT_FALSE(camera->orthographic);
  // The board's centre is in view, near the middle of the screen.
  engine::Vec3 centre = camera->WorldToViewportPoint({0, 0, 0});
  // A positive z means the point is in front of the camera. Without this check a point behind it
  // could still project to the middle of the view.
  EXPECT_GT(centre.z, 0);
  EXPECT_NEAR(centre.x, 0.5f, 0.05f);
  EXPECT_GT(centre.y, 0.2f);
  EXPECT_LT(centre.y, 0.8f);
  EXPECT_EQ(camera->GetObject().Parent()->Name(), "CameraRig");
  EXPECT_NE(SceneOf(game).FindObjectOfType<engine::render::Light>(), nullptr);
  const auto& sprites = GameManager::instance()->colorSprite;
  // Stops the test here on a wrong size, since indices 0 and 6 are read below.
  ASSERT_EQ(sprites.size(), 7u);
  for (const auto& sprite : sprites) EXPECT_NE(sprite, nullptr);
  EXPECT_EQ(GameManager::GetColorSprite(ColorType::RED), sprites[0]);
  EXPECT_EQ(GameManager::GetColorSprite(ColorType::NONE), sprites[6]);
}

TEST(MainScene, TheSoundObjectsExistFromTheStartAndSurviveASceneLoad) {
  GameHarness game;
  // No step comes first: the sound objects have to be there as soon as the harness is built.
  engine::Scene& persistent = game.Context().PersistentScene();
  engine::SceneObject* root = persistent.FindObject("AudioManager");
  ASSERT_NE(root, nullptr);
  for (int i = 1; i <= 10; ++i) EXPECT_NE(persistent.FindObject("sfx" + std::to_string(i)), nullptr);
  game.Context().LoadScene(kMainSceneIndex);
  // Comparing the pointer shows that the same object survived, not that another of the same name
  // took its place.
  EXPECT_EQ(persistent.FindObject("AudioManager"), root);
}

TEST(MainScene, ThePopupIsAnsweredThroughAutomationClicks) {
  GameHarness game(NoWelcomeOffer());
  game.Step(0.5);
  // Drops the sounds of the start, so the counts at the end belong to this popup alone.
  game.Audio().ClearPlays();
  int oks = 0, cancels = 0;
  PopupController::ShowPopup("SELL GOLD", "SELL 2(kg) OF GOLD?", "YES", "NO", true, true, true, [&] { ++oks; },
                             [&] { ++cancels; });
  // Gives the box time to open, as a click on a control that is still opening is refused.
  game.Step(0.3);
  Json popup = game.State()["popup"];
  EXPECT_EQ(popup, (Json{{"shown", true}, {"title", "SELL GOLD"}, {"description", "SELL 2(kg) OF GOLD?"},
                         {"ok", "YES"}, {"cancel", "NO"}, {"showOk", true}, {"showCancel", true}, {"showClose", true}}));
  EXPECT_EQ(game.Ok({{"cmd", "text"}, {"name", "txtOk"}})["text"], "YES");
  game.Ok({{"cmd", "click"}, {"name", "okButton"}});
  EXPECT_EQ(oks, 1);
  EXPECT_EQ(cancels, 0);
  game.Step(0.3);
  EXPECT_FALSE(game.State()["popup"]["shown"]);
  // Send is used because a refusal is the expected answer. The sounds are counted after it, so the
  // refused click must not add one.
  EXPECT_FALSE(game.Send({{"cmd", "click"}, {"name", "okButton"}})["ok"]) << "the box is gone";
  EXPECT_EQ(game.Plays("Audio/SFX/Ding"), 1);
  EXPECT_EQ(game.Plays("Audio/SFX/Close"), 1);
}

TEST(MainScene, AnOkOnlyPopupHidesCancelAndItsCloseButtonOnlyCloses) {
  GameHarness game(NoWelcomeOffer());
  game.Step(0.5);
  int oks = 0;
  PopupController::ShowPopup("TRY AGAIN", "THERE IS SOMETHING WRONG WITH THE BLOCKS.", "RESTART", "CANCEL", true, false,
                             true, [&] { ++oks; }, {});
  game.Step(0.3);
  Json cancel = game.Send({{"cmd", "click"}, {"name", "cancelButton"}});
  // rfind from position 0 can match only at the start, so this is a prefix test: the error must
  // begin with "hidden", and the rest of its text is free.
  EXPECT_EQ(cancel["error"].get<std::string>().rfind("hidden", 0), 0u) << cancel.dump();
  game.Ok({{"cmd", "click"}, {"name", "closeButton"}});
  game.Step(0.3);
  EXPECT_EQ(oks, 0);
  EXPECT_FALSE(game.State()["popup"]["shown"]);
}

// On every landscape screen from 4:3 to 21:9 the closed curtain covers the width, and the box and
// its buttons lie on the screen.
TEST(MainScene, TheLayoutFitsLandscapeScreensFromFourByThreeToTwentyOneByNine) {
  struct Screen {
    int width, height;
  } screens[] = {{1024, 768}, {1440, 1080}, {1920, 1080}, {2340, 1080}, {2560, 1080}, {3440, 1440}};
  for (const Screen& s : screens) {
    SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
    HarnessOptions options;
    options.width = s.width;
    options.height = s.height;
    GameHarness game(options);
    // Short enough to find the curtain still closed; a longer step would measure halves that are
    // already sliding apart.
    game.Step(0.2);
    CoverController& cover = *GameManager::instance()->coverController;
    engine::Rect left = cover.leftRectCover->ScreenBounds();
    // The cloth of each half, with what hangs beyond its outer edge on wide screens.
    float leftEdge = s.width, rightEdge = 0;
    // The children count too, because a half 1000 units wide is not enough on wide screens: at
    // 2560 x 1080 it has to fill 1280 px at scale 1, which leaves 280 px to them.
    for (auto* rect : cover.leftRectCover->GetObject().GetComponentsInChildren<engine::ui::RectTransform>())
      leftEdge = std::min(leftEdge, rect->ScreenBounds().x);
    for (auto* rect : cover.rightRectCover->GetObject().GetComponentsInChildren<engine::ui::RectTransform>())
      rightEdge = std::max(rightEdge, rect->ScreenBounds().x + rect->ScreenBounds().width);
    // The two extremes start at the opposite edges of the screen, so finding no rectangles fails
    // here instead of passing.
    EXPECT_LE(leftEdge, 0);
    EXPECT_GE(rightEdge, s.width);
    EXPECT_NEAR(left.x + left.width, s.width / 2.0f, 1) << "the halves meet at the centre";
    EXPECT_NEAR(left.height, s.height, 1);

    // Only 0.5 s pass in each game up to the checks, less than the welcome offer's delay of 1 s,
    // so it cannot come up over this box.
    PopupController::ShowCommonPopup("WARNING!", "YOU DON'T HAVE ENOUGH COIN.", {}, {});
    game.Step(0.3);
    for (const char* name : {"okButton", "cancelButton", "closeButton", "txtTitle", "txtDescription"}) {
      engine::Rect r = SceneOf(game).FindObject(name)->GetComponent<engine::ui::RectTransform>()->ScreenBounds();
      EXPECT_GE(r.x, 0) << name;
      EXPECT_GE(r.y, 0) << name;
      EXPECT_LE(r.x + r.width, s.width) << name;
      EXPECT_LE(r.y + r.height, s.height) << name;
    }
    // Bounds alone do not show that a button can be pressed, so one is clicked at each size.
    EXPECT_TRUE(game.Ok({{"cmd", "click"}, {"name", "cancelButton"}})["ok"]);
  }
}

}  // namespace
