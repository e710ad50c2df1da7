#pragma once
// The main scene (index 0): every screen and controller but the property showcase.
#include "engine/core/Scene.h"

inline constexpr int kMainSceneIndex = 0;

void BuildMainScene(engine::Scene& scene);
