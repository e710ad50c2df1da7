#pragma once
// The main scene's user interface frame: the canvas "Canvas" laid out for 1920 x 1080 and scaled
// with the screen's height (so every landscape screen from 4:3 to 21:9 shows the whole height,
// and wider screens more width), the event system, the screen registry (UIManager) and UIHelper;
// and one panel slot per game state for that state's screen.
//
// A slot is a full-screen panel named after its state plus "Panel" ("InGamePanel"), hidden (a
// CanvasGroup at opacity 0 that neither reacts nor catches touches) and registered in
// UIManager::uiData. A screen puts its controller, view and controls on its slot:
//   engine::SceneObject* panel = scene.FindObject(PanelSlotName(GameState::InGame));
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/core/GameState.h"

inline constexpr float kReferenceWidth = 1920;   // UI units
inline constexpr float kReferenceHeight = 1080;  // UI units

std::string PanelSlotName(GameState state);

// The canvas with its scaler, UIManager and UIHelper, and the scene's event system.
engine::SceneObject* BuildCanvas(engine::Scene& scene);
// One slot per game state under the canvas, in the order of the states' values, each registered
// with the canvas's UIManager.
void BuildPanelSlots(engine::SceneObject& canvas);
// Every screen of the screen table on its slot, registered with the class of its controller.
void BuildScreens(engine::SceneObject& canvas);
