#pragma once
// The one place per screen: a row of the table says which game state the screen stands for, how
// its layout builds it on its panel slot, where GameManager keeps its controller and which
// fields it adds to the automation state. The main scene is built from the rows, GameManager
// fills its references from them and the automation state asks each of them for its fields.
//
// A new screen is one controller (deriving from BasicController), one layout (a function that
// puts the view, its controls and the controller on the panel it is given, and returns the
// controller) and one row in game/scenes/ScreenTable.cpp:
//   Screen<StoreController>(GameState::Store, BuildStore, &GameManager::storetController, StoreFields)
// where StoreFields(const StoreController&) gives the screen's automation fields as a JSON
// object. The row sets the controller's controllerType; the last two arguments may be left out.
#include <functional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Scene.h"
#include "game/core/BasicController.h"
#include "game/core/GameState.h"
#include "game/core/UIData.h"

class GameManager;

struct ScreenRow {
  GameState state = GameState::MainMenu;
  // Builds the screen on its panel slot and returns its controller.
  std::function<BasicController*(engine::SceneObject& panel)> build;
  // Finds the controller of the screen's class on the panel, then its ancestors.
  UIData::ControllerLookup controller;
  // Hands GameManager its reference to the screen's controller; empty when it keeps none.
  std::function<void(GameManager&, engine::Scene&)> keep;
  // The screen's fields of the automation state, put under its state's name; empty for none.
  std::function<nlohmann::json(engine::Scene&)> fields;
};

// Every screen of the main scene, in the order they are built (their components run in it).
const std::vector<ScreenRow>& ScreenTable();
