/*
 * Turns the live state of two reward controllers into JSON objects, reading through const
 * references. Both functions follow the pointer to the view or the reward without a null check, so
 * they need a controller that is already wired up.
 */
#include "game/scenes/RewardScreenFields.h"

#include "game/rewards/DailyRewardController.h"
#include "game/rewards/RandomNumber.h"
#include "game/rewards/RollMenuController.h"
#include "game/rewards/RollMenuView.h"

using Json = nlohmann::json;

Json RollFields(const RollMenuController& controller) {
  Json slots = Json::array();
  // The list's order is kept, so index 0 is the slot that was added to the view first.
  for (const RandomNumber* slot : controller.rollMenuView->randomNumbers)
    slots.push_back({{"winningNumber", slot->winningNumber}, {"startRoll", slot->startRoll}});
  return {{"isRolling", controller.isRolling}, {"coinBeforeWinning", controller.coinBeforeWinning}, {"slots", slots}};
}

Json DailyRewardFields(const DailyRewardController& controller) {
  const DailyReward& daily = *controller.dailyReward;
  return {{"indexDays", daily.indexDays()},
          {"claimedDays", daily.saveDailyData().claimedDays},
          {"hasPendingDailyReward", daily.hasPendingDailyReward()},
          {"remainingSeconds", daily.remainingSeconds()},
          {"remainingTime", daily.remainingTime()},
          {"adjustedTime", daily.adjustedTime()},
          {"lastTime", daily.lastTime().ToIso()},
          {"currentDay", controller.currentDay}};
}
