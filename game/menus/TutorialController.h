#pragma once
// The how-to-play screen, reached from the settings; its one button leads to the main menu.
#include "game/core/BasicController.h"

class TutorialView;

class TutorialController : public BasicController {
 public:
  void Initialize() override;
  void OnEnter() override;
  void OnExit() override;

  void OnClickMainMenu();
  using BasicController::ShowNextMenu;

  TutorialView* tutorialView = nullptr;

 protected:
  void Awake() override;
};
