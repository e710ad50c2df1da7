#pragma once
// An on/off control: a click flips it; its graphic (the check mark) is shown while it is on.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Toggle final : public Selectable, public PointerClickHandler {
 public:
  Ref<Graphic> graphic;  // shown while on
  Event<bool> onValueChanged;

  bool IsOn() const { return isOn_; }
  // Raises onValueChanged only when the state changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(const PointerEventData& e) override;

 protected:
  void Awake() override { ShowGraphic(); }
  void Start() override { ShowGraphic(); }

 private:
  void ShowGraphic();
  bool isOn_ = false;
};

}  // namespace engine::ui
