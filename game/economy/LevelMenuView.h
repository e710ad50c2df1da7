#pragma once
// The board selection's panel: one card per board in board index order, and the back button;
// all set when the scene is built.
#include <vector>

#include "engine/ui/Button.h"
#include "game/core/BasicView.h"
#include "game/economy/MarketView.h"

class LevelMenuView : public BasicView {
 public:
  std::vector<MarketView*> marketView;
  engine::ui::Button* btnBack = nullptr;
};
