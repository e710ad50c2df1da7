#pragma once
// The settings screen: music and sound effects switched on and off at once, written into the
// player record, which is saved whenever the screen is left.
#include "game/core/BasicController.h"

class SettingsView;

class SettingsController : public BasicController {
 public:
  void Initialize() override;
  void OnEnter() override;
  void OnExit() override;

  void OnClickMainMenu();
  void OnClickTutorial();
  void OnClickStatistics();
  void OnToggleBGM(bool ison);
  void OnToggleSFX(bool ison);
  using BasicController::ShowNextMenu;

  SettingsView* settingsView = nullptr;

 protected:
  void Awake() override;

 private:
  void AddListener();
  void PlayToggleSound();
};
