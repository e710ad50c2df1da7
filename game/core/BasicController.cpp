/*
 * Moves between screens: entering one sets the game state to its controllerType, and leaving hides
 * it. UIType carries the chosen destination from OnClickDefault to ShowNextMenu, which shows it.
 * ShowNextState does both steps in one call.
 */
#include "game/core/BasicController.h"

#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/UIManager.h"

void BasicController::Initialize() { uiManager = UIManager::instance(); }

void BasicController::OnEnter() {
  // Without this, entering twice with no exit between would run each handler twice per click.
  listeners.Clear();
  if (!gameManager) gameManager = GameManager::instance();
  gameManager->SetGameState(controllerType);
}

void BasicController::Start() {
  if (!gameManager) gameManager = GameManager::instance();
}

void BasicController::OnClickDefault(GameState type, float /*time*/) {
  UIType = type;
  UIManager::instance()->Hide(controllerType);
  AudioManager::Instance().play_sfx("Audio/SFX/MouseClick", {0, 0, 0}, 1.0f, true, 1.0f, 0.0f);
}

void BasicController::ShowNextState(GameState type) {
  UIType = type;
  UIManager::instance()->Hide(controllerType);
  UIManager::instance()->Show(type);
}

// Shows MainMenu, the default of UIType, if no destination was chosen before.
void BasicController::ShowNextMenu() { UIManager::instance()->Show(UIType); }
