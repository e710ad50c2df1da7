/*
 * Shows a message panel with up to three buttons and runs the caller's action for the one pressed.
 * The static ShowPopup finds the popup through the game manager, starts its animation, then fills
 * in the texts, places the buttons and attaches the actions. Opening fades the panel in and then
 * scales it up; HidePopup goes the other way and detaches the listeners. Tween completions hold a
 * Ref and test it, because the popup may be gone by the time they run.
 */
#include "game/core/PopupController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"

namespace {
void SetShown(engine::ui::Button* button, bool shown) {
  if (button) button->GetObject().SetActive(shown);
}

void SetText(engine::ui::Text* label, const std::string& text) {
  if (label) label->text = text;
}

// A missing button, or one without a rect transform, is passed over.
void Place(engine::ui::Button* button, engine::Vec2 anchoredPosition) {
  if (auto* rect = button ? button->GetComponent<engine::ui::RectTransform>() : nullptr)
    rect->SetAnchoredPosition(anchoredPosition);
}
}  // namespace

void PopupController::ShowPopup(const std::string& title, const std::string& description, const std::string& ok,
                                const std::string& cancel, bool showOk, bool showCancel, bool showClose,
                                Callback OnClickOk, Callback OnClickCancel) {
  GameManager* gameManager = GameManager::instance();
  PopupController* popup = gameManager ? gameManager->popupController : nullptr;
  if (!popup) {
    engine::LogWarning("no popup controller: the message \"" + title + "\" is not shown");
    return;
  }
  popup->ShowPopup();
  popup->Fill(title, description, ok, cancel, showOk, showCancel, showClose);
  popup->PlaceButtons(showOk, showCancel);
  popup->Subscribe(std::move(OnClickOk), std::move(OnClickCancel));
}

void PopupController::ShowCommonPopup(const std::string& title, const std::string& description, Callback OnClickOk,
                                      Callback OnClickCancel) {
  ShowPopup(title, description, "OK", "CANCEL", true, true, true, std::move(OnClickOk), std::move(OnClickCancel));
}

void PopupController::Fill(const std::string& title, const std::string& description, const std::string& ok,
                           const std::string& cancel, bool showOk, bool showCancel, bool showClose) {
  SetText(txtTitle, title);
  SetText(txtDescription, description);
  SetText(txtOk, ok);
  SetText(txtCancel, cancel);
  SetShown(closeButton, showClose);
  SetShown(okButton, showOk);
  SetShown(cancelButton, showCancel);
}

// Two buttons stand side by side, OK on the left and cancel on the right; a single one is centred
// at x = 0. With neither shown, the positions stay as they were.
void PopupController::PlaceButtons(bool showOk, bool showCancel) {
  if (showOk && showCancel) {
    Place(okButton, {-kButtonOffset, kButtonRow});
    Place(cancelButton, {kButtonOffset, kButtonRow});
  } else if (showOk) {
    Place(okButton, {0, kButtonRow});
  } else if (showCancel) {
    Place(cancelButton, {0, kButtonRow});
  }
}

void PopupController::Subscribe(Callback OnClickOk, Callback OnClickCancel) {
  engine::Ref<PopupController> self(this);
  // Wraps an action so that it runs first and the popup hides afterwards. The Ref is tested only
  // after the action, which may itself have destroyed the popup. An empty action just hides it.
  auto then_hide = [self](Callback action) {
    return [self, action = std::move(action)] {
      if (action) action();
      if (self) self->HidePopup();
    };
  };
  // Closing this way calls neither of the caller's actions.
  if (closeButton) closeButton->onClick.AddListener(this, &PopupController::HidePopup);
  if (okButton) okButton->onClick.AddListener(this, then_hide(std::move(OnClickOk)));
  if (cancelButton) cancelButton->onClick.AddListener(this, then_hide(std::move(OnClickCancel)));
}

void PopupController::ShowPopup() {
  AudioManager::Instance().play_sfx("Audio/SFX/Ding", {0, 0, 0}, 1.0f, true, 1.0f, 0.0f);
  engine::Ref<PopupController> self(this);
  engine::tween::Fade(*canvasGroup, 1.0f, kAnimationSeconds).SetUnscaled().OnComplete([self] {
    if (!self) return;
    // Input is accepted only once the fade in has ended, so a press during it does not reach the
    // buttons.
    self->canvasGroup->blocksRaycasts = true;
    self->canvasGroup->interactable = true;
    engine::tween::Scale(self->rectPopupPanel->GetTransform(), 1.0f, kAnimationSeconds);
  });
}

void PopupController::HidePopup() {
  AudioManager::Instance().play_sfx("Audio/SFX/Close", {0, 0, 0}, 1.0f, true, 1.0f, 0.0f);
  engine::Ref<PopupController> self(this);
  engine::tween::Scale(rectPopupPanel->GetTransform(), 0.0f, kAnimationSeconds).SetUnscaled().OnComplete([self] {
    if (!self) return;
    self->canvasGroup->blocksRaycasts = false;
    self->canvasGroup->interactable = false;
    engine::tween::Fade(*self->canvasGroup, 0.0f, kAnimationSeconds);
  });
  // Each showing adds its own listeners, so they are removed here; otherwise the next popup's
  // buttons would also run the actions of this one. They go at once, not at the end of the
  // animation, so a second press while the panel shrinks does nothing.
  for (engine::ui::Button* button : {cancelButton, okButton, closeButton})
    if (button) button->onClick.RemoveAllListeners();
}
