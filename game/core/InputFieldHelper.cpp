#include "game/core/InputFieldHelper.h"

void InputFieldHelper::Awake() {
  inputField = GetComponent<engine::ui::InputField>();
  if (inputField) txtPlaceHolder = dynamic_cast<engine::ui::Text*>(inputField->placeholder.Get());
}

void InputFieldHelper::OnPointerDown(const engine::ui::PointerEventData& /*e*/) {
  if (!inputField || !txtPlaceHolder) return;
  // The groups above count too: a screen fading out takes no typing.
  if (inputField->IsInteractable() && !inputField->readOnly) txtPlaceHolder->text.clear();
}
