/*
 * Copies the panel list into two maps keyed by game state when it wakes, then enters the main menu
 * on start. Show and Hide both go through ControllerOf, which applies the stored lookup to the
 * panel at each call, so no controller pointer is cached.
 */
#include "game/core/UIManager.h"

#include "engine/core/Log.h"

void UIManager::Awake() {
  GetContext().GetTime().SetTargetFrameRate(60);
  for (const UIData& entry : uiData) {
    if (!entry.panel) continue;
    // The first panel of a state stays; a second is reported and its lookup dropped.
    if (!uiDictionary.emplace(entry.type, entry.panel).second) {
      engine::LogError("screen " + std::string(GameStateName(entry.type)) + " is registered twice");
      continue;
    }
    // A panel without a lookup stays registered, but it can be neither shown nor hidden.
    if (entry.controller) controllerLookups_.emplace(entry.type, entry.controller);
  }
}

void UIManager::Start() { Show(GameState::MainMenu); }

BasicController* UIManager::ControllerOf(GameState type) const {
  auto panel = uiDictionary.find(type);
  if (panel == uiDictionary.end()) return nullptr;
  auto lookup = controllerLookups_.find(type);
  BasicController* controller = lookup == controllerLookups_.end() ? nullptr : lookup->second(*panel->second);
  if (!controller)
    engine::LogError("the panel of " + std::string(GameStateName(type)) + " has no controller of that screen");
  return controller;
}

// Answers as ControllerOf would, but logs nothing when the controller is missing.
bool UIManager::HasScreen(GameState type) const {
  auto panel = uiDictionary.find(type);
  auto lookup = controllerLookups_.find(type);
  return panel != uiDictionary.end() && lookup != controllerLookups_.end() && lookup->second(*panel->second);
}

void UIManager::Show(GameState type) {
  if (BasicController* controller = ControllerOf(type)) controller->OnEnter();
}

void UIManager::Hide(GameState type) {
  if (BasicController* controller = ControllerOf(type)) controller->OnExit();
}
