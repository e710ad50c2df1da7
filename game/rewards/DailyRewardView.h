#pragma once
// The daily-reward screen's panel: one row per day, the back button and the countdown to the
// next mark, set when the scene is built.
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/BasicView.h"

class RewardView;

class DailyRewardView : public BasicView {
 public:
  void SetRewardView(int index, const std::string& title, const std::string& description, bool claimed);
  void SetTimer(const std::string& time);

  std::vector<RewardView*> rewardViews;
  engine::ui::Button* btnBack = nullptr;
  engine::ui::Text* txtTimer = nullptr;

  void ListControls(ControlList& controls) const override;
};
