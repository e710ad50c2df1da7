/*
 * Switches a button's reaction and its opacity together, adding the CanvasGroup that carries the
 * opacity if the button has none; null is ignored.
 */
#include "game/core/UsableButton.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

void UsableButton::Set(engine::ui::Button* button, bool usable) {
  if (!button) return;
  button->interactable = usable;
  engine::SceneObject& object = button->GetObject();
  auto* group = object.GetComponent<engine::ui::CanvasGroup>();
  if (!group) group = object.AddComponent<engine::ui::CanvasGroup>();
  group->alpha = usable ? 1.0f : kFadedAlpha;
}
