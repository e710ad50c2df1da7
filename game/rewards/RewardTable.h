#pragma once
// The daily-reward rows, read from assets/config/dailyrewards.json: an array of
// {"title", "rewardCoin"} in day order, one per day of the five-day streak; each row gets its
// position as index.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "game/rewards/RewardData.h"

class RewardTable {
 public:
  static inline const std::string FILE = "/config/dailyrewards.json";  // under the assets directory
  static constexpr int kRows = 5;

  // None, with `error` set, when the file cannot be read, does not hold kRows rows, or a row
  // lacks a non-empty title or has a reward outside 1 .. 2^31-1 coins.
  static std::optional<std::vector<RewardData>> Load(const std::string& path, std::string& error);
  // The table of the context's assets directory; an empty list, logged, when it cannot be had.
  static std::vector<RewardData> LoadConfigured(const engine::Context& context);
};
