#pragma once
// The view half of a screen: it finds its controls and fades its panel in and out. Fades run on
// real time (they play while the game is paused) over 0.2 s. A hidden screen is a transparent
// panel that lets touches through; panels are never deactivated.
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ControlList.h"

class BasicView : public engine::Component {
 public:
  using Callback = std::function<void()>;
  static constexpr float kFadeSeconds = 0.2f;

  // Fades over `time` without stopping other fades; controls and touches follow at the end.
  virtual void ShowMenu(float time, Callback callback);
  virtual void HideMenu(float time, Callback callback);
  virtual void Reset() {}
  // Stops running fades where they stand, makes the controls react, fades in; the panel catches
  // touches when the fade ends.
  virtual void Show(Callback callback = {});
  // Stops running fades where they stand, stops the controls at once, fades out; touches pass
  // when the fade ends.
  virtual void Hide(Callback callback = {});

  // Names every control field of the view (the layout sets them all).
  virtual void ListControls(ControlList& controls) const = 0;

 protected:
  void Awake() override;

  engine::ui::CanvasGroup* canvasGroup = nullptr;
  engine::ui::RectTransform* panelRect = nullptr;

 private:
  void StopFades();
};
