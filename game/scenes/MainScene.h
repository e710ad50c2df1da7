#pragma once
// The main scene (index 0): every screen and controller but the property showcase.
#include "engine/core/Scene.h"

inline constexpr int kMainSceneIndex = 0;

// The frame: camera rig and light, the managers, the canvas with the cover, one panel slot per
// game state and the popup on top, the colour sprites, the sound objects and the object pools.
void BuildMainScene(engine::Scene& scene);
