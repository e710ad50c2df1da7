#pragma once
// The statistics screen on its panel slot: the heading, the back button, and a card with the
// dice's colours on the left and the coins and the last throws on the right.
#include "engine/core/SceneObject.h"

class StatisticsController;

StatisticsController* BuildStatistics(engine::SceneObject& panel);
