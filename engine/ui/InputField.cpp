/*
 * Edits a UTF-8 text at its end: each typed character is decoded, checked against the limit and
 * the validation, and encoded back. The event system drives it, with a press or selection giving
 * the focus, deselection ending it and OnUpdateSelected feeding in the frame's typing. Text set
 * from code passes through neither check. Every change of the text ends in UpdateLabel, before
 * listeners are told.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {
namespace {
// Decodes UTF-8 leniently: a malformed byte stands for itself.
std::u32string Decode(const std::string& s) {
  std::u32string out;
  std::size_t i = 0;
  while (i < s.size()) {
    auto lead = static_cast<unsigned char>(s[i]);
    // The lead byte gives the number of bytes that follow; a stray continuation byte (0x80 to
    // 0xBF) gets 0 and stands for itself.
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (i + extra >= s.size()) extra = 0;  // cut short: the byte stands for itself
    // The mask keeps the lead's payload bits. E2 82 AC has two extra bytes: E2 & 0x0F = 2, then
    // 0x82, then 0x20AC.
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(c);
    i += 1 + extra;
  }
  return out;
}

// The reverse of Decode: up to 7, 11 and 16 bits take one, two and three bytes, anything larger
// four. 0x20AC becomes E2 82 AC.
std::string Encode(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
  return out;
}

void PopCharacter(std::string& s) {
  while (!s.empty()) {
    auto b = static_cast<unsigned char>(s.back());
    s.pop_back();
    if ((b & 0xC0) != 0x80) return;  // stop after the first byte of the character
  }
}

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }

// Whether an optional "-" and digits stay within the 32-bit range ("-" alone does).
bool FitsInt32(const std::string& text) {
  const bool negative = !text.empty() && text[0] == '-';
  long long value = 0;
  for (std::size_t i = negative ? 1 : 0; i < text.size(); ++i) {
    if (!IsDigit(static_cast<unsigned char>(text[i]))) return true;  // set from code, not typed: not judged here
    value = value * 10 + (text[i] - '0');
    // Stopping here also keeps long digit strings from overflowing. 2147483648 itself passes,
    // since it is valid after a minus; the last line refuses it without one.
    if (value > 2147483648LL) return false;
  }
  return negative || value <= 2147483647LL;
}
bool IsLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
}  // namespace

bool InputField::Accepts(const std::string& text, std::size_t position, char32_t c) const {
  // Control characters are refused in every mode, even without validation.
  if (c < 0x20 || c == 0x7F) return false;
  switch (characterValidation) {
    case CharacterValidation::None:
      return true;
    case CharacterValidation::Alphanumeric:
      return IsDigit(c) || IsLetter(c);
    case CharacterValidation::Integer: {
      // Only digits and a leading sign reach the text, so characters and bytes coincide.
      const bool allowed = IsDigit(c) || (c == '-' && position == 0 && text.find('-') == std::string::npos);
      // A position past the end means the end.
      const std::size_t at = std::min(position, text.size());
      return allowed && FitsInt32(text.substr(0, at) + static_cast<char>(c) + text.substr(at));
    }
    case CharacterValidation::Decimal:
      return IsDigit(c) || (c == '-' && position == 0 && text.find('-') == std::string::npos) ||
             (c == '.' && text.find('.') == std::string::npos);
  }
  return false;
}

void InputField::SetText(const std::string& text) {
  // A listener that sets the same text again therefore does not raise the event endlessly.
  if (text == text_) return;
  SetTextWithoutNotify(text);
  onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(const std::string& text) {
  text_ = text;
  // Otherwise the next typed character would replace the text just set.
  allSelected_ = false;
  UpdateLabel();
}

void InputField::UpdateLabel() {
  if (Text* label = textComponent.Get()) label->text = text_;
  if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
  if (focused_) return;
  // Set before SetSelected, which calls OnSelect and so comes back here; the check above then ends
  // the round trip.
  focused_ = true;
  allSelected_ = !text_.empty();
  if (EventSystem* es = EventSystem::Current(GetScene())) es->SetSelected(this);
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a listener that disables the field does not raise onEndEdit
  // twice. The event system's selection is left as it is.
  focused_ = false;
  allSelected_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

void InputField::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsActiveAndEnabled() && IsInteractable()) ActivateInputField();
}

bool InputField::Type(char32_t c) {
  // Backspace skips limit and validation, and counts as handled even on an empty text.
  if (c == '\b') {
    if (allSelected_) text_.clear();
    else PopCharacter(text_);
    return true;
  }
  // With everything selected the character replaces the text, so limit and validation judge it
  // against an empty one.
  std::string base = allSelected_ ? std::string() : text_;
  std::u32string chars = Decode(base);
  // Counts characters, not bytes: "né" is three bytes but leaves room for one more under a limit
  // of 3.
  if (characterLimit > 0 && static_cast<int>(chars.size()) >= characterLimit) return false;
  if (!Accepts(base, chars.size(), c)) return false;
  text_ = base + Encode(c);
  return true;
}

void InputField::OnUpdateSelected(const input::Input& input) {
  if (!focused_ || readOnly || !IsInteractable()) return;
  for (char32_t c : Decode(input.InputString())) {
    // A listener called for an earlier character may have ended the focus; the rest of the input
    // is then dropped.
    if (!focused_) return;
    if (c == '\n') {
      DeactivateInputField();
      return;
    }
    std::string before = text_;
    bool typed = Type(c);
    // A refused character keeps the selection, so the next accepted one still replaces the whole
    // text.
    allSelected_ = allSelected_ && !typed;
    // Replacing a selected "a" with "a" drops the selection but raises no event.
    if (text_ == before) continue;
    UpdateLabel();
    onValueChanged.Invoke(text_);
  }
}

}  // namespace engine::ui
