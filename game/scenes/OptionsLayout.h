#pragma once
// The options screen on its panel slot: the ribbon and a card with its row of buttons.
#include "engine/core/SceneObject.h"

class OptionsController;

OptionsController* BuildOptions(engine::SceneObject& panel);
