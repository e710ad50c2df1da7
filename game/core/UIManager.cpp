#include "game/core/UIManager.h"

#include "engine/core/Log.h"

void UIManager::Awake() {
  GetContext().GetTime().SetTargetFrameRate(60);
  for (const UIData& entry : uiData) {
    if (!uiDictionary.emplace(entry.type, entry.panel).second)
      engine::LogError("screen " + std::string(GameStateName(entry.type)) + " is registered twice");
  }
}

void UIManager::Start() { Show(GameState::MainMenu); }

BasicController* UIManager::ControllerOf(GameState type) const {
  auto it = uiDictionary.find(type);
  if (it == uiDictionary.end()) return nullptr;
  BasicController* controller = it->second->GetComponentInParent<BasicController>();
  if (!controller || controller->controllerType != type) {
    engine::LogError("the panel of " + std::string(GameStateName(type)) + " has no controller of that screen");
    return nullptr;
  }
  return controller;
}

bool UIManager::HasScreen(GameState type) const {
  auto it = uiDictionary.find(type);
  if (it == uiDictionary.end() || !it->second) return false;
  const auto* controller = it->second->GetComponentInParent<BasicController>();
  return controller && controller->controllerType == type;
}

void UIManager::Show(GameState type) {
  if (BasicController* controller = ControllerOf(type)) controller->OnEnter();
}

void UIManager::Hide(GameState type) {
  if (BasicController* controller = ControllerOf(type)) controller->OnExit();
}
