/*
 * Polls the player's coins each frame and rewrites the label only when the amount has changed.
 */
#include "game/economy/CoinBalanceLabel.h"

#include "game/core/GameManager.h"
#include "game/core/NumberFormat.h"
#include "game/economy/PlayerController.h"

void CoinBalanceLabel::LateUpdate() {
  GameManager* gameManager = GameManager::instance();
  if (!label || !gameManager || !gameManager->playerController) return;
  const std::int64_t coins = gameManager->playerController->playerData().coins;
  // shown_ starts empty, so a balance of 0 is still written the first time.
  if (shown_ == coins) return;
  shown_ = coins;
  label->text = FormatN0(coins);
}
