#pragma once
// One item of the store: a board upgrade (owned-indexes 0 to 11, the position in the upgrade
// list) or a property item (12 to 28, 12 + the position in the property list).
#include <cstdint>
#include <string>

#include "engine/render/Sprite.h"

struct ItemData {
  std::int32_t index = 0;  // owned-index
  std::string itemName;
  std::string description;
  std::int32_t price = 0;  // coins
  bool locked = true;      // not owned; recomputed from the owned list whenever the item is shown
  engine::render::SpritePtr icon;
  std::string iconPath;  // resource path the icon is loaded from
  // Upgrades only.
  std::int32_t potMoneyPrice = 0;  // added to the board's pot money and refill level
  std::int32_t timePrice = 0;      // taken from the board's timeDuration
  std::int32_t marketIndex = 0;    // the board upgraded
};
