#pragma once
// The rewarded advertisement for coins that the main menu and the reward menu offer: which slot
// to ask for, and what the player is told.
#include "engine/platform/Random.h"

class PlayerController;

class RewardedCoins {
 public:
  // Slot 0 or 1 with one chance in two each, from a draw of 0..3 (0 and 2 pick slot 0).
  static int RandomSlot(engine::Random& random);
  // The advertisement's callback value when showing it failed: nothing was earned.
  static constexpr int kShowFailed = -1;
  // Pays REWARDANDCOINS_COIN (posted and saved) and tells the new balance.
  static void Pay(PlayerController& player);
  static void ShowNoConnection();
};
