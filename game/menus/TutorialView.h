#pragma once
// The tutorial screen's panel: the game's how to play, and the way back (named "MainMenu"), set
// when the scene is built.
#include <string>

#include "engine/ui/Button.h"
#include "game/core/BasicView.h"

class TutorialView : public BasicView {
 public:
  static inline const std::string BUTTON_MAINMENU = "MainMenu";

  void ListControls(ControlList& controls) const override;

  engine::ui::Button* btnMainMenu = nullptr;
};
