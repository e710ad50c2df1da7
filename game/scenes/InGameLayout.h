#pragma once
// The turn screen on its panel slot, over the table: the coins at the top left, the pot in the
// middle, the pause at the top right; the pull slider with shuffle and instant along the bottom
// right; the watch-ads offer on the left; the enter-amount panel in the centre with its bet and
// typing faces; the tap hint and the six coin labels that follow the board's colours. The pull
// slider is bound to the dice holder.
#include "engine/core/SceneObject.h"

class InGameController;

InGameController* BuildInGame(engine::SceneObject& panel);
