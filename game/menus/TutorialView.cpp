/*
 * Adds the panel's single button to the caller's control list.
 */
#include "game/menus/TutorialView.h"

void TutorialView::ListControls(ControlList& controls) const { controls.Add("btnMainMenu", btnMainMenu); }
