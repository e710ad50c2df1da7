#pragma once
// The object pools of the main scene, from a table (assets/config/pools.json):
//   {"pools": [{"name": "One", "count": 30, "template": "Chip/One", "shouldExpand": true,
//               "group": "money"}, ...]}
// "group" is money, default or particle (the resource manager's three arrays, built in that
// order). The template is looked up by name in the scene's template library: a pool whose
// template is not registered is skipped with a warning, as is a row that is malformed.
// Read before the resource manager wakes (it builds the pools then).
#include <string>

#include "game/core/ResourceManager.h"
#include "game/scenes/PrefabLibrary.h"

// The table in the assets directory of the context's Paths, or "" without one.
std::string PoolTablePath(const engine::Context& context);
// Appends the table's pools to the manager's arrays; false when the file cannot be read at all.
[[nodiscard]] bool LoadPoolTable(const std::string& path, const PrefabLibrary& prefabs, ResourceManager& resources);
