#pragma once
// The automation state's fields of the roll game and the daily reward (under "Roll" and
// "DailyReward"):
//   "Roll": {isRolling, coinBeforeWinning, slots: [{winningNumber, startRoll}] in order};
//   "DailyReward": {indexDays, claimedDays, hasPendingDailyReward, remainingSeconds (of the last
//   countdown step), remainingTime (its text), adjustedTime, lastTime (the last mark, local
//   time), currentDay (the day whose row may be claimed)}.
#include <nlohmann/json.hpp>

class DailyRewardController;
class RollMenuController;

nlohmann::json RollFields(const RollMenuController& controller);
nlohmann::json DailyRewardFields(const DailyRewardController& controller);
