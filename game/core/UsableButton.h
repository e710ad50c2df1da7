#pragma once
// A button that leads to a screen or a scene that may not be built yet stays on the screen but
// does not react, drawn faded, so that no press lands on an empty screen.
#include "engine/ui/Button.h"

class UsableButton {
 public:
  static constexpr float kFadedAlpha = 0.45f;

  static void Set(engine::ui::Button* button, bool usable);
};
