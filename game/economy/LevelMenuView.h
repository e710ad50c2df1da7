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

  void ListControls(ControlList& controls) const override {
    controls.Add("btnBack", btnBack);
    for (std::size_t i = 0; i < marketView.size(); ++i) controls.AddPart("marketView" + std::to_string(i), marketView[i]);
  }
};
