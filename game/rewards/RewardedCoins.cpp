/*
 * Holds the steps that menus offering the rewarded advertisement share: choosing a slot, paying,
 * and the popups that tell the player the outcome.
 */
#include "game/rewards/RewardedCoins.h"

#include <string>

#include "game/core/PopupController.h"
#include "game/economy/PlayerController.h"

int RewardedCoins::RandomSlot(engine::Random& random) { return random.Range(0, 4) % 2; }

void RewardedCoins::Pay(PlayerController& player) {
  // Pays before the popup text is built, so the balance read below already includes the new coins.
  player.RewardAndsCoinsCoin();
  PopupController::ShowPopup("CONGRATULATIONS!",
                             "YOU GOT " + std::to_string(PlayerController::REWARDANDCOINS_COIN) + " COINS! YOU NOW HAVE " +
                                 std::to_string(player.playerData().coins) + " COINS.",
                             "OK", "", true, false, true, {}, {});
}

void RewardedCoins::ShowNoConnection() {
  PopupController::ShowPopup("NO CONNECTION!", "YOU ARE NOT CONNECTED TO THE INTERNET", "OK", "", true, false, true, {},
                             {});
}
