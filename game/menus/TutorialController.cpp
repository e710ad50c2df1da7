#include "game/menus/TutorialController.h"

#include "game/core/UIManager.h"
#include "game/menus/TutorialView.h"

void TutorialController::Awake() {
  uiManager = UIManager::instance();
  tutorialView = GetComponent<TutorialView>();
  tutorialView->Init();
}

void TutorialController::OnEnter() {
  BasicController::OnEnter();
  tutorialView->btnMainMenu->onClick.AddListener(this, &TutorialController::OnClickMainMenu);
  Initialize();
}

void TutorialController::Initialize() { tutorialView->Show(); }

void TutorialController::OnExit() {
  tutorialView->btnMainMenu->onClick.RemoveListener(this, &TutorialController::OnClickMainMenu);
  tutorialView->Hide([this] { ShowNextMenu(); });
}

void TutorialController::OnClickMainMenu() { OnClickDefault(GameState::MainMenu, 0.2f); }
