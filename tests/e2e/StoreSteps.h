#pragma once
// Steps of the store tests through automation requests: opening the store and an item's popup,
// buying, and the files behind the screen.
#include <filesystem>
#include <map>
#include <string>

#include "GameHarness.h"
#include "MenuSteps.h"
#include "engine/platform/Files.h"
#include "engine/ui/ScrollView.h"
#include "game/core/Utils.h"
#include "game/economy/StoreController.h"
#include "game/economy/StoreView.h"

// Menus without the welcome offer.
inline HarnessOptions Quiet() {
  HarnessOptions options;
  options.welcomeBonusTaken = true;
  return options;
}

inline StoreController& Store() { return *GameManager::instance()->storetController; }

// The tile's button, which carries the item's name.
inline std::string UpgradeTile(int position) {
  return "itemView" + std::to_string(position) + "/" + Store().itemDatas.at(std::size_t(position)).itemName;
}
inline std::string PropertyTile(int position) {
  return "propertyItemView" + std::to_string(position) + "/" +
         Store().propertyItemData.at(std::size_t(position)).itemName;
}

// Opens the item's popup and lets it appear.
inline void OpenItem(GameHarness& game, const std::string& tile) {
  game.Ok({{"cmd", "click"}, {"name", tile}});
  game.Step(0.3);
}

// Presses the popup's buy button and lets the popups settle.
inline void BuyShown(GameHarness& game) {
  game.Ok({{"cmd", "click"}, {"name", "rectStorePopupPanel/btnBuy"}});
  game.Step(0.3);
}

// Every data file's bytes by name.
inline std::map<std::string, std::string> DataFiles(GameHarness& game) {
  Common::Utils::FlushSaves();
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(game.DataDirectory() + "/data/Data"))
    files[entry.path().filename().string()] = engine::files::Read(entry.path().string()).value_or("");
  return files;
}

template <class T>
T ReadRecord(const std::string& name) {
  T record{};
  Common::Utils::Load(name, record);
  return record;
}

// In the open store: upgrade 3 from the upgrade tab, then property item 12 from the property tab.
inline void BuyUpgradeThreeAndPropertyTwelve(GameHarness& game) {
  OpenItem(game, UpgradeTile(3));
  BuyShown(game);
  game.Ok({{"cmd", "click"}, {"name", "btnPropertyItems"}});
  OpenItem(game, PropertyTile(0));
  BuyShown(game);
}
