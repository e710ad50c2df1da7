/*
 * Passes switch states to the two toggles and lists the panel's controls.
 */
#include "game/menus/SettingsView.h"

// A value that differs from the current one also runs the subscribed handler.
void SettingsView::SetToggleBGM(bool isOn) { toggleBgm->SetIsOn(isOn); }

void SettingsView::SetToggleSFX(bool isOn) { toggleSfx->SetIsOn(isOn); }

void SettingsView::ListControls(ControlList& controls) const {
  controls.Add("btnMainMenu", btnMainMenu)
      .Add("btnTutorial", btnTutorial)
      .Add("btnStatistics", btnStatistics)
      .Add("toggleSfx", toggleSfx)
      .Add("toggleBgm", toggleBgm);
}
