/*
 * Runs the options screen: entry subscribes the buttons and shows the view, Back asks for the main
 * menu, and exit hides the view and moves on from its callback. Awake has to find the view first,
 * as no later method checks it.
 */
#include "game/menus/OptionsController.h"

#include "game/core/UIManager.h"
#include "game/menus/OptionsView.h"

void OptionsController::Awake() {
  uiManager = UIManager::instance();
  optionView = GetComponent<OptionsView>();
}

void OptionsController::OnEnter() {
  BasicController::OnEnter();
  AddListener();
  Initialize();
}

void OptionsController::Initialize() { optionView->Show(); }

void OptionsController::OnExit() {
  BasicController::OnExit();
  optionView->Hide([this] { ShowNextMenu(); });
}

// Each of the eight button pointers is dereferenced here, so all must be set, even those whose
// handlers are empty.
void OptionsController::AddListener() {
  OptionsView& view = *optionView;
  Listen(view.btnFacebook->onClick, &OptionsController::OnClickFacebook);
  Listen(view.btnTwitter->onClick, &OptionsController::OnClickTwitter);
  Listen(view.btnRate->onClick, &OptionsController::OnClickRate);
  Listen(view.btnCredits->onClick, &OptionsController::OnClickCredits);
  Listen(view.btnSFX->onClick, &OptionsController::OnClickSFX);
  Listen(view.btnBGM->onClick, &OptionsController::OnClickBGM);
  Listen(view.btnWatch->onClick, &OptionsController::OnClickWatch);
  Listen(view.btnBack->onClick, &OptionsController::OnClickBack);
}

void OptionsController::OnClickBack() { OnClickDefault(GameState::MainMenu, 0.2f); }
