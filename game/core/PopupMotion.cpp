/*
 * Runs each movement as two tweens, the second started by the completion of the first, so the
 * switch of touches falls between them.
 */
#include "game/core/PopupMotion.h"

#include "engine/tween/Shortcuts.h"

namespace PopupMotion {

void Appear(engine::ui::CanvasGroup& layer, engine::ui::RectTransform& panel, float seconds) {
  // The completion can run after the box is gone, so it captures Refs and tests them, not the
  // parameters.
  engine::Ref<engine::ui::CanvasGroup> group(&layer);
  engine::Ref<engine::ui::RectTransform> box(&panel);
  engine::tween::Fade(layer, 1.0f, seconds).SetUnscaled().OnComplete([group, box, seconds] {
    if (!group || !box) return;
    group->blocksRaycasts = true;
    group->interactable = true;
    engine::tween::Scale(box->GetTransform(), 1.0f, seconds);
  });
}

void Vanish(engine::ui::CanvasGroup& layer, engine::ui::RectTransform& panel, float seconds) {
  // Only the layer is needed once the panel has shrunk.
  engine::Ref<engine::ui::CanvasGroup> group(&layer);
  engine::tween::Scale(panel.GetTransform(), 0.0f, seconds).SetUnscaled().OnComplete([group, seconds] {
    if (!group) return;
    group->blocksRaycasts = false;
    group->interactable = false;
    engine::tween::Fade(*group, 0.0f, seconds);
  });
}

}  // namespace PopupMotion
