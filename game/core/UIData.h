#pragma once
#include "engine/core/SceneObject.h"
#include "game/core/GameState.h"

// A screen's panel, registered under its game state.
struct UIData {
  GameState type = GameState::MainMenu;
  engine::SceneObject* panel = nullptr;
};
