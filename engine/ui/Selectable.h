#pragma once
// The base of the controls a player presses: whether it reacts (its own flag and every group
// above it), its pressed state, and the tint of its target graphic.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.784f, 0.784f, 0.784f, 1};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
};

class Selectable : public Component, public PointerDownHandler, public SelectHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // empty: the graphic on the same object
  ColorBlock colors;

  bool IsInteractable() const;
  bool IsPressed() const { return pressed_; }
  Graphic* TargetGraphic() const;
  // The tint of the target graphic in the current state.
  Color StateColor() const;

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool pressed_ = false;
};

}  // namespace engine::ui
