#pragma once
// The store on its panel slot: the heading, the back button ("Back") in the top-left corner, the
// two tabs and the balance under the heading, a scrolled frame of tiles (four to a row; each
// tab's tiles fill the same grid) and the item popup over all of it. The items are those of
// assets/config/store.json, for the boards of the scene's MarketDataController.
#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"

class StoreController;

StoreController* BuildStore(engine::SceneObject& panel);
// The store's part of the automation state: indexes (owned, each once, in order of purchase),
// saveIndexes (the text kept), popup: {shown, txtItem, txtTitle, txtPrice, sold, showBuy}.
nlohmann::json StoreFields(const StoreController& store);
