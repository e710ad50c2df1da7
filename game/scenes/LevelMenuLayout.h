#pragma once
// The board selection on its panel slot: the heading, one card per board in a row (the board's
// picture, name and pot, and its play or buy button with the price), and the back button in the
// top-left corner. Each card's buttons are connected to the controller with the card's index.
#include "engine/core/SceneObject.h"

class LevelMenuController;

// One card per board of the scene's MarketDataController.
LevelMenuController* BuildLevelMenu(engine::SceneObject& panel);
