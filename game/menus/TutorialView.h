#pragma once
// The tutorial screen's panel: the game's how to play, and the way back found by name.
#include <string>

#include "engine/ui/Button.h"
#include "game/core/BasicView.h"

class TutorialView : public BasicView {
 public:
  static inline const std::string BUTTON_MAINMENU = "MainMenu";

  void Init();

  engine::ui::Button* btnMainMenu = nullptr;
};
