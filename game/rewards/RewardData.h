#pragma once
// One row of the daily-reward screen, as configured: its day, title and coins.
#include <string>

struct RewardData {
  int index = 0;
  std::string title;
  int rewardCoin = 0;
  bool isClaimed = false;  // set while the game runs
};
