#pragma once
// The pause screen over a turn: the game time stands still while it is shown. Back to the turn,
// or to the main menu or the board selection, which give the turn's stakes back.
#include "game/core/BasicController.h"

class PauseView;

class PauseController : public BasicController {
 public:
  void Initialize() override;
  void OnEnter() override;
  void OnExit() override;

  void OnClickHome();
  void OnClickResume();
  void OnClickLevel();

  PauseView* pauseView = nullptr;

 protected:
  void Awake() override;

 private:
  void AddListener();
};
