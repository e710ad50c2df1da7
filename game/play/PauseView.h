#pragma once
// The pause screen's panel: its three ways out, set when the scene is built.
#include <string>

#include "engine/ui/Button.h"
#include "game/core/BasicView.h"

class PauseView : public BasicView {
 public:
  static inline const std::string BUTTON_MAINMENU = "MainMenu";
  static inline const std::string BUTTON_RESUME = "Resume";
  static inline const std::string BUTTON_LEVEL = "LevelMenu";

  void ListControls(ControlList& controls) const override;

  engine::ui::Button* btnMainMenu = nullptr;
  engine::ui::Button* btnResume = nullptr;
  engine::ui::Button* btnLevelMenu = nullptr;
};
