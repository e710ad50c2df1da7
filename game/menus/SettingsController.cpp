/*
 * Carries each switch change to the audio manager, which takes it at once, and to the player
 * record, then plays the toggle sound. Entry subscribes the handlers, shows the view and sets the
 * switches from the audio manager, so its state and not the record's decides what is drawn. Exit
 * hides the view and saves the record.
 */
#include "game/menus/SettingsController.h"

#include "game/core/AudioManager.h"
#include "game/core/CoverController.h"
#include "game/core/GameManager.h"
#include "game/core/UIManager.h"
#include "game/economy/PlayerController.h"
#include "game/menus/SettingsView.h"

void SettingsController::Awake() {
  uiManager = UIManager::instance();
  settingsView = GetComponent<SettingsView>();
}

void SettingsController::OnEnter() {
  BasicController::OnEnter();
  AddListener();
  Initialize();
}

void SettingsController::Initialize() {
  settingsView->Show();
  // The handlers are subscribed already: a switch that changes here runs its handler once.
  settingsView->toggleBgm->SetIsOn(AudioManager::Instance().isBGMOn());
  settingsView->toggleSfx->SetIsOn(AudioManager::Instance().isSFXOn());
  if (gameManager->coverController) gameManager->coverController->OpenThreeFourth();
}

void SettingsController::AddListener() {
  Listen(settingsView->btnMainMenu->onClick, &SettingsController::OnClickMainMenu);
  Listen(settingsView->btnTutorial->onClick, &SettingsController::OnClickTutorial);
  Listen(settingsView->btnStatistics->onClick, &SettingsController::OnClickStatistics);
  Listen(settingsView->toggleBgm->onValueChanged, &SettingsController::OnToggleBGM);
  Listen(settingsView->toggleSfx->onValueChanged, &SettingsController::OnToggleSFX);
}

void SettingsController::OnExit() {
  BasicController::OnExit();
  settingsView->Hide([this] { ShowNextMenu(); });
  // The toggle handlers change the record in memory only, and this call is where the screen has it
  // saved. It does not wait for the hiding to end, and it runs even if no switch was touched.
  if (gameManager->playerController) gameManager->playerController->Save();
}

void SettingsController::OnClickMainMenu() { OnClickDefault(GameState::MainMenu, 0.2f); }

void SettingsController::OnClickTutorial() { OnClickDefault(GameState::Tutorial, 0.2f); }

void SettingsController::OnClickStatistics() { OnClickDefault(GameState::Statistics, 0.2f); }

// The audio manager is told whether or not a player controller exists; without one the change is
// heard but not recorded.
void SettingsController::OnToggleBGM(bool ison) {
  AudioManager::Instance().bgmon(ison);
  if (gameManager->playerController) gameManager->playerController->playerData().isBGMOn = ison;
  PlayToggleSound();
}

void SettingsController::OnToggleSFX(bool ison) {
  // The switch first: the sound is heard when effects come on, not when they go off.
  AudioManager::Instance().sfxon(ison);
  if (gameManager->playerController) gameManager->playerController->playerData().isSFXOn = ison;
  PlayToggleSound();
}

void SettingsController::PlayToggleSound() { AudioManager::Instance().play_sfx("Audio/SFX/Toggle", {0, 0, 0}, 0); }
