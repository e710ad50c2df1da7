#include "game/menus/SettingsView.h"

void SettingsView::SetToggleBGM(bool isOn) { toggleBgm->SetIsOn(isOn); }

void SettingsView::SetToggleSFX(bool isOn) { toggleSfx->SetIsOn(isOn); }
