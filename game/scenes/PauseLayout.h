#pragma once
// The pause screen on its panel slot: a shade over the stilled table and a card with its three
// ways out (resume, boards, main menu).
#include "engine/core/SceneObject.h"

class PauseController;

PauseController* BuildPause(engine::SceneObject& panel);
