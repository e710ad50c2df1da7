#pragma once
// The settings screen on its panel slot: the heading, the back button, and a card with the music
// and effects switches over the statistics and how-to-play buttons.
#include "engine/core/SceneObject.h"

class SettingsController;

SettingsController* BuildSettings(engine::SceneObject& panel);
