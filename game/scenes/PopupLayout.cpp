#include "game/scenes/PopupLayout.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIObject.h"
#include "game/scenes/UiKit.h"

namespace {
constexpr engine::Vec2 kBoxSize{1120, 860};     // UI units; the button row sits 322 below the centre
constexpr engine::Vec2 kButtonSize{270, 112};    // fits two buttons 300 apart
constexpr float kCloseDiameter = 116;

void BuildTexts(engine::ui::RectTransform& box, PopupController& popup) {
  popup.txtTitle = UiKit::Label(box.GetObject(), "txtTitle", "", UiKit::kTitleSize, UiKit::kInk);
  popup.txtTitle->bold = true;
  popup.txtTitle->wrap = false;
  auto& title = UiKit::Place(popup.txtTitle->GetObject(), {0.5f, 1}, {0, -86});
  title.sizeDelta = {kBoxSize.x - 260, 110};
  popup.txtDescription = UiKit::Label(box.GetObject(), "txtDescription", "", UiKit::kBodySize, UiKit::kInk);
  auto& description = UiKit::Place(popup.txtDescription->GetObject(), {0.5f, 0.5f}, {0, 40});
  description.sizeDelta = {kBoxSize.x - 200, 420};
}

void BuildButtons(engine::ui::RectTransform& box, PopupController& popup) {
  popup.okButton =
      UiKit::SpriteButton(box.GetObject(), "okButton", "txtOk", "OK", kButtonSize, UiKit::ButtonStyle::Primary);
  popup.cancelButton = UiKit::SpriteButton(box.GetObject(), "cancelButton", "txtCancel", "CANCEL", kButtonSize);
  popup.txtOk = popup.okButton->GetObject().GetComponentInChildren<engine::ui::Text>(true);
  popup.txtCancel = popup.cancelButton->GetObject().GetComponentInChildren<engine::ui::Text>(true);
  UiKit::Place(popup.okButton->GetObject(), {0.5f, 0.5f}, {-PopupController::kButtonOffset, PopupController::kButtonRow});
  UiKit::Place(popup.cancelButton->GetObject(), {0.5f, 0.5f}, {PopupController::kButtonOffset, PopupController::kButtonRow});
  popup.closeButton = UiKit::IconButton(box.GetObject(), "closeButton", "Icons/Close", kCloseDiameter);
  // Astride the box's top-right corner, as a close button is on a phone.
  auto& close = UiKit::Place(popup.closeButton->GetObject(), {1, 1}, {0, 0});
  close.pivot = {0.7f, 0.7f};
  close.Refresh();
}
}  // namespace

PopupController* BuildPopup(engine::SceneObject& canvas) {
  engine::SceneObject* layer = engine::ui::CreateUIObject(canvas.GetScene(), "Popup", &canvas);
  UiKit::Stretch(*layer);
  auto* group = layer->AddComponent<engine::ui::CanvasGroup>();
  group->alpha = 0;
  group->interactable = false;
  group->blocksRaycasts = false;
  auto* popup = layer->AddComponent<PopupController>();
  popup->canvasGroup = group;
  UiKit::Fill(*layer, "Shade", UiKit::kShade);  // the box is modal: nothing under it takes a touch
  engine::ui::Image* box = UiKit::Panel(*layer, "rectPopupPanel", kBoxSize);
  popup->rectPopupPanel = box->GetRectTransform();
  box->GetTransform().SetLocalScale({0, 0, 0});
  BuildTexts(*popup->rectPopupPanel, *popup);
  BuildButtons(*popup->rectPopupPanel, *popup);
  return popup;
}
