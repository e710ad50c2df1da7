#pragma once
// The stake on one colour in the turn in progress, and the chips that show it on the board.
#include <cstdint>
#include <vector>

#include "engine/core/SceneObject.h"
#include "game/core/ColorType.h"

struct BetData {
  ColorType betType = ColorType::NONE;
  std::int32_t betAmount = 0;
  bool hasBet = false;
  std::vector<engine::SceneObject*> moneyBet;  // pooled chips; the pool owns them
};
