#pragma once
// The back key (Escape, a phone's back button): closes the message box when one is up, else
// presses the shown screen's own way out (a popup's close button first, then its back, resume
// or pause button), and on the main menu asks whether to leave the game.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"

class BackKeyController : public engine::Component {
 public:
  // Tried in this order on the shown screen; the first that is shown and usable is pressed.
  static const std::vector<std::string>& BackButtonNames();

  void OnBack();

 protected:
  void Update() override;

 private:
  bool ClosePopup();
  void AskToQuit();
};
