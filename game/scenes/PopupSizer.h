#pragma once
// Sizes the message box to its message: a one-line answer gets a short box, a long one the full
// height. The box's height follows the message's length; its labels shrink to fit what remains.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class PopupSizer final : public engine::Component {
 public:
  engine::ui::RectTransform* box = nullptr;
  engine::ui::Text* message = nullptr;
  float width = 1120;          // UI units
  float minimumHeight = 520;   // UI units
  float maximumHeight = 860;
  float fixedHeight = 420;     // UI units above and below the message (title, buttons, margins)
  float messageWidth = 900;    // UI units the message wraps at

  // The box's height for `text` at the message's font size.
  float HeightFor(const std::string& text) const;

 protected:
  void LateUpdate() override;

 private:
  std::string sizedFor_;
  bool sized_ = false;
};
