#include "game/core/InputFieldHelper.h"

void InputFieldHelper::Awake() {
  inputField = GetComponent<engine::ui::InputField>();
  if (inputField) txtPlaceHolder = dynamic_cast<engine::ui::Text*>(inputField->placeholder.Get());
}

void InputFieldHelper::OnPointerDown(const engine::ui::PointerEventData& /*e*/) {
  if (!inputField || !txtPlaceHolder) return;
  if (inputField->interactable && !inputField->readOnly) txtPlaceHolder->text.clear();
}
