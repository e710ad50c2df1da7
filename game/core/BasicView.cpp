/*
 * Fades a panel through the alpha of its canvas group and switches the two input flags around the
 * fade. Show and Hide change interactable before the fade and blocksRaycasts after it, while
 * ShowMenu and HideMenu change both at the end. The caller's callback runs last, once the flags
 * are set.
 */
#include "game/core/BasicView.h"

#include "engine/tween/Shortcuts.h"

void BasicView::Awake() {
  canvasGroup = GetComponent<engine::ui::CanvasGroup>();
  panelRect = GetComponent<engine::ui::RectTransform>();
}

void BasicView::StopFades() {
  // The canvas group is used untested, so the object must carry one; only the rect transform may
  // be absent.
  engine::tween::StopTweens(*canvasGroup);
  if (panelRect) engine::tween::StopTweens(*panelRect);
}

void BasicView::Show(Callback callback) {
  StopFades();
  canvasGroup->interactable = true;
  engine::tween::Fade(*canvasGroup, 1.0f, kFadeSeconds).SetUnscaled().OnComplete([this, callback] {
    canvasGroup->blocksRaycasts = true;
    if (callback) callback();
  });
}

void BasicView::Hide(Callback callback) {
  StopFades();
  canvasGroup->interactable = false;
  engine::tween::Fade(*canvasGroup, 0.0f, kFadeSeconds).SetUnscaled().OnComplete([this, callback] {
    canvasGroup->blocksRaycasts = false;
    if (callback) callback();
  });
}

void BasicView::ShowMenu(float time, Callback callback) {
  engine::tween::Fade(*canvasGroup, 1.0f, time).SetUnscaled().OnComplete([this, callback] {
    canvasGroup->interactable = true;
    canvasGroup->blocksRaycasts = true;
    if (callback) callback();
  });
}

void BasicView::HideMenu(float time, Callback callback) {
  engine::tween::Fade(*canvasGroup, 0.0f, time).SetUnscaled().OnComplete([this, callback] {
    canvasGroup->interactable = false;
    canvasGroup->blocksRaycasts = false;
    if (callback) callback();
  });
}
