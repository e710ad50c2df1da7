#pragma once
// Clears an input field's hint text when the field is pressed while it accepts typing.
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"

class InputFieldHelper : public engine::Component, public engine::ui::PointerDownHandler {
 public:
  void OnPointerDown(const engine::ui::PointerEventData& e) override;
  void OnPointerUp(const engine::ui::PointerEventData& /*e*/) override {}

  engine::ui::InputField* inputField = nullptr;
  engine::ui::Text* txtPlaceHolder = nullptr;

 protected:
  void Awake() override;
};
