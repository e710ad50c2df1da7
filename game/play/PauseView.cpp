/*
 * Registers the pause panel's three buttons by name.
 */
#include "game/play/PauseView.h"

void PauseView::ListControls(ControlList& controls) const {
  controls.Add("btnMainMenu", btnMainMenu).Add("btnResume", btnResume).Add("btnLevelMenu", btnLevelMenu);
}
