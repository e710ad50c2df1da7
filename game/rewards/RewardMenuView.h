#pragma once
// The reward menu's panel: its five buttons, set when the scene is built.
#include "engine/ui/Button.h"
#include "game/core/BasicView.h"

class RewardMenuView : public BasicView {
 public:
  engine::ui::Button* btnBack = nullptr;   // main menu
  engine::ui::Button* btnPlay = nullptr;   // board selection
  engine::ui::Button* btnBuy = nullptr;    // gold mining
  engine::ui::Button* btnRoll = nullptr;   // roll game
  engine::ui::Button* btnWatch = nullptr;  // a rewarded advertisement for coins

  void ListControls(ControlList& controls) const override {
    controls.Add("btnBack", btnBack).Add("btnPlay", btnPlay).Add("btnBuy", btnBuy).Add("btnRoll", btnRoll).Add("btnWatch", btnWatch);
  }
};
