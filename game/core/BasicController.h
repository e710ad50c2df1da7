#pragma once
// The controller half of a screen: it knows its game state, subscribes to its buttons while it
// is entered, and says which screen comes next. A screen is left by fading it out (its controls
// stop reacting at once); the next one is entered when the fade ends.
#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Event.h"
#include "game/core/GameState.h"

class GameManager;
class UIManager;

class BasicController : public engine::Component {
 public:
  GameState controllerType = GameState::MainMenu;

  virtual void Initialize();
  // Switches the game state to this screen's, as GameManager::SetGameState does.
  // Switches the game state to this screen's, as GameManager::SetGameState does, and drops any
  // subscription left from an earlier entry.
  virtual void OnEnter();
  // Drops the screen's subscriptions; a screen's own OnExit calls it first.
  virtual void OnExit() { listeners.Clear(); }
  // Leaves for `type` at once, without waiting for the fade.
  void ShowNextState(GameState type);

 protected:
  void Start() override;
  // The usual reaction to a button that leads to another screen. `time` is not used.
  void OnClickDefault(GameState type, float time);
  // Enters the screen chosen last (the callback of the leaving fade).
  void ShowNextMenu();
  // Subscribes a handler of this screen until it is left (or destroyed).
  template <class C, class... Args>
  void Listen(engine::Event<Args...>& event, void (C::*handler)(Args...)) {
    listeners.Add(event.Connect(static_cast<C*>(this), handler));
  }

  UIManager* uiManager = nullptr;
  GameState UIType = GameState::MainMenu;
  GameManager* gameManager = nullptr;
  engine::Connections listeners;
};
