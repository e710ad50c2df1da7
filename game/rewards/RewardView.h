#pragma once
// One row of the daily-reward screen: title, coins, icon, and either the claim button or the
// claimed mark.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ControlList.h"

class RewardView : public engine::Component {
 public:
  void SetTitle(const std::string& title);
  void SetDescription(const std::string& description);
  // Shows the claim button only when not claimed, the claimed mark only when claimed.
  void SetButtonClaimed(bool claimed);
  // Whether the claim button can be pressed.
  void SetButtonActive(bool active);

  engine::ui::Text* txtTitle = nullptr;
  engine::ui::Text* txtDescription = nullptr;
  engine::ui::Button* btnClaim = nullptr;
  engine::ui::Image* imgIcon = nullptr;
  engine::ui::Image* imgClaimed = nullptr;

  void ListControls(ControlList& controls) const {
    controls.Add("txtTitle", txtTitle)
        .Add("txtDescription", txtDescription)
        .Add("btnClaim", btnClaim)
        .Add("imgIcon", imgIcon)
        .Add("imgClaimed", imgClaimed);
  }
};
