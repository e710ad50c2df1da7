#pragma once
// The roll game on its panel slot: the heading, the player's coins, the machine card with three
// number slots and the roll button, the back button, and the guide panel over them all.
#include "engine/core/SceneObject.h"

class RollMenuController;

RollMenuController* BuildRollMenu(engine::SceneObject& panel);
