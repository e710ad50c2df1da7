#pragma once
// Hooks a game state could have; nothing uses them.
class IGameState {
 public:
  virtual ~IGameState() = default;
  virtual void OnEnter() {}
  virtual void OnExit() {}
  virtual void OnUpdate() {}
  virtual void OnFixedUpdate() {}
  virtual void OnLateUpdate() {}
};
