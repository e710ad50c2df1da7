#pragma once
#include <functional>

#include "engine/core/SceneObject.h"
#include "game/core/GameState.h"

class BasicController;

// A screen's panel, registered under its game state, and how the controller of the class that
// state's screen requires is found: on the panel itself first, then on its ancestors.
struct UIData {
  using ControllerLookup = std::function<BasicController*(const engine::SceneObject& panel)>;

  GameState type = GameState::MainMenu;
  engine::SceneObject* panel = nullptr;
  ControllerLookup controller;

  template <class Controller>
  static ControllerLookup ControllerOfClass() {
    return [](const engine::SceneObject& panel) -> BasicController* { return panel.GetComponentInParent<Controller>(); };
  }
};
