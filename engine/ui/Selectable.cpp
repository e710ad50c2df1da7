/*
 * Derives the tint from interactability and the pressed flag, and is registered with TintSources
 * from enable to disable.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TintSources.h"

namespace engine::ui {

void Selectable::OnEnable() { TintSources::Of(GetContext()).Add(*this); }

void Selectable::OnDisable() {
  // A control disabled while held must not come back pressed.
  pressed_ = false;
  // Find, unlike Of, creates no registry just to leave it.
  if (auto* tints = GetContext().Find<TintSources>()) tints->Remove(*this);
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::Resolve(GetObject()).interactable; }

Graphic* Selectable::TargetGraphic() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return GetComponent<Graphic>();
}

Color Selectable::StateColor() const {
  // Disabled wins over pressed, so a group switched off during a press shows at once.
  if (!IsInteractable()) return colors.disabledColor;
  return pressed_ ? colors.pressedColor : colors.normalColor;
}

void Selectable::OnPointerDown(const PointerEventData& e) {
  if (!IsInteractable()) return;
  pressed_ = true;
  if (e.eventSystem) e.eventSystem->SetSelected(this);
}

void Selectable::OnPointerUp(const PointerEventData&) { pressed_ = false; }

}  // namespace engine::ui
