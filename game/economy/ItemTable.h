#pragma once
// The store's items as a new player finds them, read from assets/config/store.json:
//   {"upgrades": [{"itemName", "description", "price", "icon", "marketIndex", "potMoneyPrice",
//                  "timePrice"} ...], "properties": [{"itemName", "description", "price", "icon"} ...]}
// Upgrade i gets owned-index i, property item i owned-index 12 + i. Icons are not loaded here.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "game/economy/ItemData.h"

struct ItemTable {
  static inline const std::string FILE = "/config/store.json";  // under the assets directory
  static constexpr int kUpgradeCount = 12;
  static constexpr int kPropertyCount = 17;

  std::vector<ItemData> upgrades;
  std::vector<ItemData> properties;

  // None, with `error` set, when the file cannot be read or breaks a rule the store relies on:
  // 12 upgrades and 17 property items, names that can name a button, prices above 0, every
  // upgrade on one of the `boardCount` boards with a pot increase above 0 and a time cut not
  // below 0.
  static std::optional<ItemTable> Load(const std::string& path, int boardCount, std::string& error);
  // The table of the context's assets directory; empty lists, logged, when it cannot be had.
  static ItemTable LoadConfigured(const engine::Context& context, int boardCount);
};
