#pragma once
// The simulated advertisement on the screen: a full-screen canvas above every other one whose
// background catches every touch, so nothing below reacts while it is up. It shows a title, the
// ad unit and a countdown; a skip button while the countdown runs gives way to a close button
// when it has run out. Either button raises onCloseClicked; what closing means is the
// provider's business.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"

namespace engine::ads {

class AdPanel : public Component {
 public:
  static constexpr int kSortingOrder = 30000;
  static constexpr const char* kCloseButton = "btnCloseAd";
  static constexpr const char* kSkipButton = "btnSkipAd";

  // Builds the panel as a new root object of `scene`, counting down.
  static AdPanel* Open(Scene& scene, const std::string& title, const std::string& adUnit);

  Event<> onCloseClicked;

  // The countdown with `seconds` (real seconds) left, rounded up; `rewarded` names what it leads to.
  void ShowCountdown(float seconds, bool rewarded);
  // The countdown has run out: the close button replaces the skip button.
  void ShowWatched(bool rewarded);

 private:
  Ref<ui::Text> countdown_;
  Ref<SceneObject> skip_;
  Ref<SceneObject> close_;
};

}  // namespace engine::ads
