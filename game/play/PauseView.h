#pragma once
// The pause screen's panel: its three ways out, found by name under the panel.
#include <string>

#include "engine/ui/Button.h"
#include "game/core/BasicView.h"

class PauseView : public BasicView {
 public:
  static inline const std::string BUTTON_MAINMENU = "MainMenu";
  static inline const std::string BUTTON_RESUME = "Resume";
  static inline const std::string BUTTON_LEVEL = "LevelMenu";

  void Init();

  engine::ui::Button* btnMainMenu = nullptr;
  engine::ui::Button* btnResume = nullptr;
  engine::ui::Button* btnLevelMenu = nullptr;
};
