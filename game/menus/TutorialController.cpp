/*
 * Shows the tutorial view on entry, sends its one button to the main menu and, on exit, moves on
 * from Hide's callback.
 */
#include "game/menus/TutorialController.h"

#include "game/core/UIManager.h"
#include "game/menus/TutorialView.h"

void TutorialController::Awake() {
  uiManager = UIManager::instance();
  tutorialView = GetComponent<TutorialView>();
}

void TutorialController::OnEnter() {
  BasicController::OnEnter();
  // Subscribed on every entry, because the base class drops it on exit.
  Listen(tutorialView->btnMainMenu->onClick, &TutorialController::OnClickMainMenu);
  Initialize();
}

void TutorialController::Initialize() { tutorialView->Show(); }

void TutorialController::OnExit() {
  BasicController::OnExit();
  tutorialView->Hide([this] { ShowNextMenu(); });
}

void TutorialController::OnClickMainMenu() { OnClickDefault(GameState::MainMenu, 0.2f); }
