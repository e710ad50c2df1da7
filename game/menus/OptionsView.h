/*
 * Declares the panel as plain data: public control pointers that start as null and are filled from
 * outside, with one override that reports them.
 */
#pragma once
// The options screen's panel: a row of buttons, named by the constants, set when the scene is
// built.
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/BasicView.h"

class OptionsView : public BasicView {
 public:
  static inline const std::string BUTTON_FACEBOOK = "Facebook";
  static inline const std::string BUTTON_TWITTER = "Twitter";
  static inline const std::string BUTTON_RATE = "Rate";
  static inline const std::string BUTTON_CREDITS = "Credits";
  static inline const std::string BUTTON_SFX = "SFX";
  static inline const std::string BUTTON_BGM = "BGM";
  static inline const std::string BUTTON_WATCH = "Watch";
  static inline const std::string BUTTON_BACK = "Back";
  // The value differs from the constant's own name, unlike the button constants above, which
  // repeat their last word.
  static inline const std::string RECT_RIBBON = "Header";

  // The list is written out by hand in the source file, so a control added below must be added
  // there too.
  void ListControls(ControlList& controls) const override;

  engine::ui::Button* btnFacebook = nullptr;
  engine::ui::Button* btnTwitter = nullptr;
  engine::ui::Button* btnRate = nullptr;
  engine::ui::Button* btnCredits = nullptr;
  engine::ui::Button* btnSFX = nullptr;
  engine::ui::Button* btnBGM = nullptr;
  engine::ui::Button* btnWatch = nullptr;
  engine::ui::Button* btnBack = nullptr;
  engine::ui::RectTransform* rectRibbon = nullptr;
};
