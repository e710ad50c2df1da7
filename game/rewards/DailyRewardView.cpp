/*
 * Passes the controller's texts and states on to the row widgets and the countdown label.
 */
#include "game/rewards/DailyRewardView.h"

#include "game/rewards/RewardView.h"

void DailyRewardView::SetRewardView(int index, const std::string& title, const std::string& description,
                                    bool claimed) {
  // Negative values are refused before the cast, which would make them huge; an index without a
  // row is ignored.
  if (index < 0 || std::size_t(index) >= rewardViews.size()) return;
  RewardView& row = *rewardViews[std::size_t(index)];
  row.SetTitle(title);
  row.SetDescription(description);
  row.SetButtonClaimed(claimed);
}

void DailyRewardView::ListControls(ControlList& controls) const {
  controls.Add("btnBack", btnBack).Add("txtTimer", txtTimer);
  if (rewardViews.empty()) controls.AddEach("rewardViews", rewardViews);
  // Rows are named by position, from rewardView0 upwards.
  for (std::size_t i = 0; i < rewardViews.size(); ++i) controls.AddPart("rewardView" + std::to_string(i), rewardViews[i]);
}

void DailyRewardView::SetTimer(const std::string& time) {
  if (txtTimer) txtTimer->text = time;
}
