#pragma once
// The registry from game state to screen panel, and the only way a screen is entered or left.
#include <map>
#include <vector>

#include "engine/core/MonoSingleton.h"
#include "game/core/BasicController.h"
#include "game/core/UIData.h"

class UIManager final : public engine::MonoSingleton<UIManager> {
 public:
  // Enters the screen of `type` (the OnEnter of the controller of its screen's class, found on
  // the panel, then its ancestors); nothing without a registered panel.
  void Show(GameState type);
  // Leaves the screen of `type` (that controller's OnExit); nothing without a registered panel.
  void Hide(GameState type);
  // Whether `type` has a panel with its screen's controller: a button that leads to a screen
  // not built yet stays unusable, so that no press lands on an empty screen.
  [[nodiscard]] bool HasScreen(GameState type) const;
  void Show(GameState type, float /*time*/) { Show(type); }
  void Hide(GameState type, float /*time*/) { Hide(type); }
  // The component of class T on the registered panel or its nearest ancestor that has one.
  template <class T>
  T* GetContoller(GameState type) const {
    auto it = uiDictionary.find(type);
    return it == uiDictionary.end() || !it->second ? nullptr : it->second->GetComponentInParent<T>();
  }

  std::vector<UIData> uiData;  // set when the scene is built
  std::map<GameState, engine::SceneObject*> uiDictionary;  // panels registered with one

 protected:
  void Awake() override;
  void Start() override;

 private:
  // The controller of the class the screen of `type` requires, or none.
  BasicController* ControllerOf(GameState type) const;

  std::map<GameState, UIData::ControllerLookup> controllerLookups_;
};
