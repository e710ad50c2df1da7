#pragma once
// The daily reward on its panel slot: the heading, the countdown to the next mark, one card per
// day of the streak (title, gift, coins, and the claim button or the claimed tick), and the back
// button. The rows come from assets/config/dailyrewards.json.
#include "engine/core/SceneObject.h"

class DailyRewardController;

DailyRewardController* BuildDailyReward(engine::SceneObject& panel);
