#pragma once
// A one-line text field. A press focuses it (the event system selects it) and selects all of its
// text, so that the first character typed replaces it; it loses the focus when something else
// is pressed or selected, or on return. While focused it takes the typed text of the frame: each
// edit raises onValueChanged; losing the focus raises onEndEdit. A read-only field takes the
// focus but no typing. The caret stays at the end of the text.
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::ui {

class InputField final : public Selectable, public PointerClickHandler {
 public:
  enum class CharacterValidation { None, Integer, Decimal, Alphanumeric };

  Ref<Text> textComponent;  // shows the text
  Ref<Graphic> placeholder;  // shown while the text is empty
  bool readOnly = false;
  int characterLimit = 0;  // characters; 0: no limit
  CharacterValidation characterValidation = CharacterValidation::None;
  Event<std::string> onValueChanged;
  Event<std::string> onEndEdit;

  const std::string& GetText() const { return text_; }
  // Raises onValueChanged when the text changes. The text is taken as given (not validated).
  void SetText(const std::string& text);
  void SetTextWithoutNotify(const std::string& text);
  bool IsFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  // Whether `c` may go at character position `position` of `text` under the validation. An
  // integer field takes digits and a leading "-", and refuses a character that would take its
  // value beyond the 32-bit range.
  bool Accepts(const std::string& text, std::size_t position, char32_t c) const;

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& /*e*/) override {}
  void OnSelect() override { ActivateInputField(); }
  void OnDeselect() override { DeactivateInputField(); }
  void OnUpdateSelected(const input::Input& input) override;

 protected:
  void Awake() override { UpdateLabel(); }
  void OnDisable() override;

 private:
  void UpdateLabel();
  bool Type(char32_t c);

  std::string text_;
  bool focused_ = false;
  bool allSelected_ = false;
};

}  // namespace engine::ui
