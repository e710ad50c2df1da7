#include "game/rewards/DailyRewardView.h"

#include "game/rewards/RewardView.h"

void DailyRewardView::SetRewardView(int index, const std::string& title, const std::string& description,
                                    bool claimed) {
  if (index < 0 || std::size_t(index) >= rewardViews.size()) return;
  RewardView& row = *rewardViews[std::size_t(index)];
  row.SetTitle(title);
  row.SetDescription(description);
  row.SetButtonClaimed(claimed);
}

void DailyRewardView::SetTimer(const std::string& time) {
  if (txtTimer) txtTimer->text = time;
}
