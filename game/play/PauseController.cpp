/*
 * Runs the pause screen. Entering hooks up the three buttons, shows the panel, half opens the
 * cover and starts music and an interstitial ad. Each button passes its target state to
 * OnClickDefault, and OnExit then hides the panel and settles the stakes.
 */
#include "game/play/PauseController.h"

#include <string>

#include "engine/core/Context.h"
#include "game/core/AudioManager.h"
#include "game/core/CoverController.h"
#include "game/core/GameManager.h"
#include "game/core/UIManager.h"
#include "game/economy/PlayerController.h"
#include "game/online/AdManager.h"
#include "game/play/PauseView.h"

void PauseController::Awake() {
  uiManager = UIManager::instance();
  pauseView = GetComponent<PauseView>();
}

void PauseController::OnEnter() {
  BasicController::OnEnter();
  AddListener();
  Initialize();
}

void PauseController::Initialize() {
  pauseView->Show();
  if (gameManager->coverController) gameManager->coverController->OpenHalf();
  // "Audio/BGM0" or "Audio/BGM1"; a missing track leaves the music as it was.
  AudioManager::Instance().play_bgm("Audio/BGM" + std::to_string(GetContext().GetRandom().Range(0, 2)), true);
  AdManager::instance()->ShowInterstitialAd();
}

void PauseController::AddListener() {
  Listen(pauseView->btnMainMenu->onClick, &PauseController::OnClickHome);
  Listen(pauseView->btnResume->onClick, &PauseController::OnClickResume);
  Listen(pauseView->btnLevelMenu->onClick, &PauseController::OnClickLevel);
}

// UIType decides about the stakes: with InGame the turn goes on and they stay placed, with another
// state they are returned. ShowNextMenu is handed to Hide as its callback rather than called here,
// so the next menu waits for the panel.
void PauseController::OnExit() {
  BasicController::OnExit();
  pauseView->Hide([this] { ShowNextMenu(); });
  // Leaving the turn for good: its stakes come back (saved with the next save).
  if (UIType != GameState::InGame && gameManager->playerController) gameManager->playerController->ReturnBet();
}

void PauseController::OnClickHome() { OnClickDefault(GameState::MainMenu, 0.2f); }

void PauseController::OnClickResume() { OnClickDefault(GameState::InGame, 0.2f); }

void PauseController::OnClickLevel() { OnClickDefault(GameState::LevelMenu, 0.2f); }
