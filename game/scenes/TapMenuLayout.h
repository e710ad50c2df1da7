#pragma once
// The gold-mining screen on its panel slot, over its own 2D scene (MiningScene.h): the back
// button in the top-left corner, the coins beside it, and along the top the gold counter (its
// icon where the nuggets fly, at 0.3875 of the width and 0.8854 of the height on every screen),
// the gold rate and the SELL button; the tapping hand rises over the ground.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/SceneObject.h"

class TapController;

TapController* BuildTapMenu(engine::SceneObject& panel);
// The screen's fields of the automation state: the rate and whether it drifts.
nlohmann::json TapMenuFields(const TapController& mining);
