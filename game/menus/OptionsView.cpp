/*
 * Adds the panel's eight buttons and its ribbon to the caller's list, each under its field name.
 */
#include "game/menus/OptionsView.h"

void OptionsView::ListControls(ControlList& controls) const {
  controls.Add("btnFacebook", btnFacebook)
      .Add("btnTwitter", btnTwitter)
      .Add("btnRate", btnRate)
      .Add("btnCredits", btnCredits)
      .Add("btnSFX", btnSFX)
      .Add("btnBGM", btnBGM)
      .Add("btnWatch", btnWatch)
      .Add("btnBack", btnBack)
      .Add("rectRibbon", rectRibbon);
}
