// The screens of the main scene as the screen table builds them: each on its state's slot, with
// its controller and a view whose every control field the layout set.
#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"
#include "game/core/BasicView.h"
#include "game/core/GameManager.h"
#include "game/core/ScreenTable.h"
#include "game/core/UIManager.h"
#include "game/economy/LevelMenuController.h"
#include "game/menus/MainMenuController.h"
#include "game/menus/MainMenuView.h"
#include "game/play/GameOverController.h"
#include "game/play/InGameController.h"
#include "game/play/PauseController.h"
#include "game/scenes/CanvasLayout.h"

namespace {

// Puts the separator before each name after the first: "a" and "b" give "a, b", and an empty list
// gives an empty text.
std::string Joined(const std::vector<std::string>& names) {
  std::string all;
  for (const std::string& name : names) all += (all.empty() ? "" : ", ") + name;
  return all;
}

TEST(ScreenTable, EachScreenStandsOnItsSlotWithItsControllerAndEveryViewFieldSet) {
  GameHarness game;
  UIManager* uiManager = UIManager::instance();
  // With an empty table the loop below would check nothing and the test would still pass.
  ASSERT_FALSE(ScreenTable().empty());
  for (const ScreenRow& row : ScreenTable()) {
    const std::string name(GameStateName(row.state));
    // A state without a slot makes at() throw, which fails the test instead of adding an empty
    // entry to the map.
    engine::SceneObject* panel = uiManager->uiDictionary.at(row.state);
    EXPECT_EQ(panel->Name(), PanelSlotName(row.state));
    // Asserted, not just expected, as the next check reads through the pointer.
    auto* controller = panel->GetComponent<BasicController>();
    ASSERT_NE(controller, nullptr) << name;
    EXPECT_EQ(controller->controllerType, row.state) << name;
    EXPECT_TRUE(uiManager->HasScreen(row.state)) << name;
    EXPECT_NE(panel->GetComponent<BasicView>(), nullptr) << name << " has no view";
  }
  const auto views = game.Context().ActiveScene()->FindObjectsOfType<BasicView>(true);
  // Guards the loop below, which would pass unnoticed if the search found too few views. More
  // views than rows are allowed.
  EXPECT_GE(views.size(), ScreenTable().size());
  for (const BasicView* view : views) {
    ControlList controls;
    // The view enters its control fields in the list, and Missing then names those the layout left
    // empty, so a failure tells which field to set.
    view->ListControls(controls);
    EXPECT_TRUE(controls.Missing().empty()) << view->GetObject().Name() << " left empty: " << Joined(controls.Missing());
  }
}

TEST(ScreenTable, TheGameManagerKeepsTheControllersOfTheTablesScreens) {
  GameHarness game;
  GameManager* gameManager = GameManager::instance();
  UIManager* uiManager = UIManager::instance();
  EXPECT_EQ(gameManager->mainMenuController, uiManager->GetContoller<MainMenuController>(GameState::MainMenu));
  EXPECT_EQ(gameManager->levelMenuController, uiManager->GetContoller<LevelMenuController>(GameState::LevelMenu));
  EXPECT_EQ(gameManager->inGameController, uiManager->GetContoller<InGameController>(GameState::InGame));
  EXPECT_EQ(gameManager->pauseController, uiManager->GetContoller<PauseController>(GameState::Pause));
  EXPECT_EQ(gameManager->gameOverController, uiManager->GetContoller<GameOverController>(GameState::GameOver));
  // The comparisons above also hold when both sides are null, so each pointer is checked once more
  // on its own. The list is typed to the base class to let the different controllers share one
  // loop.
  for (BasicController* controller :
       std::initializer_list<BasicController*>{gameManager->mainMenuController, gameManager->levelMenuController,
                                               gameManager->inGameController, gameManager->pauseController,
                                               gameManager->gameOverController})
    EXPECT_NE(controller, nullptr);
}

// Entering again after leaving subscribes once, not twice, and leaving drops every handler.
TEST(ScreenTable, AScreenHoldsItsHandlersOnlyWhileEntered) {
  GameHarness game;
  game.Step(0.5);
  UIManager* uiManager = UIManager::instance();
  // The same lookup that finds controllers is given the view's type here, and it finds that
  // component on the slot.
  MainMenuView* view = uiManager->GetContoller<MainMenuView>(GameState::MainMenu);
  ASSERT_NE(view, nullptr);
  // One listener is the right count while entered; two would make a single click act twice.
  EXPECT_EQ(view->btnPlay->onClick.ListenerCount(), 1u);
  uiManager->Hide(GameState::MainMenu);
  EXPECT_EQ(view->btnPlay->onClick.ListenerCount(), 0u);
  EXPECT_EQ(view->btnSettings->onClick.ListenerCount(), 0u);
  uiManager->Show(GameState::MainMenu);
  // The screen is still entered at the second call, so Show itself must keep the subscription from
  // doubling.
  uiManager->Show(GameState::MainMenu);  // entered twice without leaving
  EXPECT_EQ(view->btnPlay->onClick.ListenerCount(), 1u);
}

}  // namespace
