#pragma once
// The options screen: a row of buttons of which only Back acts; the others are kept subscribed
// to handlers that do nothing. No screen leads here.
#include "game/core/BasicController.h"

class OptionsView;

class OptionsController : public BasicController {
 public:
  void Initialize() override;
  void OnEnter() override;
  void OnExit() override;

  void OnClickBack();
  void OnClickBGM() {}
  void OnClickSFX() {}
  void OnClickRate() {}
  void OnClickWatch() {}
  void OnClickCredits() {}
  void OnClickTwitter() {}
  void OnClickFacebook() {}
  using BasicController::ShowNextMenu;

  OptionsView* optionView = nullptr;

 protected:
  void Awake() override;

 private:
  void AddListener();
};
