#pragma once
// The store on its panel slot: the heading, the back button ("Back") in the top-left corner, the
// two tabs and the balance under the heading, a scrolled frame of tiles (four to a row; each
// tab's tiles fill the same grid) and the item popup over all of it.
#include "engine/core/Scene.h"
#include "game/economy/ItemTable.h"

class StoreController;

StoreController* BuildStore(engine::Scene& scene, ItemTable items);
