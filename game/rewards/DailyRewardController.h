#pragma once
// The daily-reward screen and the streak behind it: it steps the day logic every frame whichever
// screen is shown, keeps the main menu's badge in step, lets the player claim the waiting day's
// coins, and saves the streak when the application quits.
#include <memory>
#include <string>
#include <vector>

#include "engine/time/Routine.h"
#include "game/core/BasicController.h"
#include "game/rewards/DailyReward.h"
#include "game/rewards/RewardData.h"

class DailyRewardView;

class DailyRewardController : public BasicController {
 public:
  static inline const std::string DAILY_REWARD_TIME = "DailyRewardTime";
  static constexpr int kMaxDays = 4;  // the last day index of the streak

  void Initialize() override;
  void OnEnter() override;
  void OnExit() override;

  void UpdateDailyRewardUI();
  void OnClickClaimed(int index);
  // A day became available (or -1: the streak was reset).
  void OnFinishedDailyReward(int index);
  void UpdateRewardTime(int index, const std::string& time);
  void OnClickBack();

  std::vector<RewardData> rewardDatas;  // one row per day, set when the scene is built
  DailyRewardView* dailyRewardView = nullptr;
  std::unique_ptr<DailyReward> dailyReward;
  int currentDay = 0;  // the day whose row may be claimed
  int claimedDay = -1;

 protected:
  void Awake() override;
  void Update() override;
  void OnApplicationQuit() override;

 private:
  void AddListener();
  void ShowDailyNotification(bool show);
  engine::Routine NotifyAtEndOfFrame();
};
