#pragma once
// The reward menu on its panel slot: the heading, a card with the play button on top and three
// tiles below it (gold mining, the roll game, a rewarded advertisement for coins), and the back
// button in the top-left corner.
#include "engine/core/SceneObject.h"

class RewardMenuController;

RewardMenuController* BuildRewardMenu(engine::SceneObject& panel);
