#pragma once
// The boards as a new player finds them, read from assets/config/boards.json: an array of
// {"name", "currentMoney", "money", "price", "isLock", "timeDuration"} in index order.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "game/economy/MarketData.h"

class BoardTable {
 public:
  static inline const std::string FILE = "/config/boards.json";  // under the assets directory

  // Each board gets its position as index. None, with `error` set, when the file cannot be read
  // or breaks a rule the economy relies on: at least four boards, names unique and usable in a
  // file name, pots and refill levels above 0, prices not below 0, the premium board (3) unlocked.
  static std::optional<std::vector<MarketData>> Load(const std::string& path, std::string& error);
  // The table of the context's assets directory; an empty list, logged, when it cannot be had.
  static std::vector<MarketData> LoadConfigured(const engine::Context& context);
};
