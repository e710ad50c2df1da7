#pragma once
// The settings screen's panel: the music and effects switches, the way back to the main menu and
// the way to the how-to-play screen. Its controls are set when the scene is built.
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/core/BasicView.h"

class SettingsView : public BasicView {
 public:
  void SetToggleBGM(bool isOn);
  void ListControls(ControlList& controls) const override;
  void SetToggleSFX(bool isOn);

  engine::ui::Button* btnMainMenu = nullptr;
  engine::ui::Button* btnTutorial = nullptr;  // "HOW TO PLAY": nothing else leads to the tutorial
  engine::ui::Button* btnStatistics = nullptr;
  engine::ui::Toggle* toggleSfx = nullptr;
  engine::ui::Toggle* toggleBgm = nullptr;
};
