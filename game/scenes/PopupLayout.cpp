#include "game/scenes/PopupLayout.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIObject.h"
#include "game/scenes/PopupSizer.h"
#include "game/scenes/UiKit.h"

namespace {
constexpr engine::Vec2 kBoxSize{1120, 860};     // UI units, at its tallest
constexpr engine::Vec2 kButtonSize{270, 112};    // fits two buttons 300 apart
constexpr float kCloseDiameter = 116;
constexpr float kButtonsAboveBottom = 100;       // UI units from the box's bottom to the buttons' centres
constexpr float kTitleTop = 86;                  // UI units from the box's top to the title's top
constexpr float kMessageInset = 110;             // UI units between the message and the box's sides
constexpr float kMessageTop = 210;               // UI units from the box's top, under the title
constexpr float kMessageBottom = 180;            // UI units from the box's bottom, over the buttons

void BuildTexts(engine::ui::RectTransform& box, PopupController& popup) {
  popup.txtTitle = UiKit::Label(box.GetObject(), "txtTitle", "", UiKit::kTitleSize, UiKit::kInk);
  popup.txtTitle->bold = true;
  popup.txtTitle->wrap = false;
  auto& title = UiKit::Place(popup.txtTitle->GetObject(), {0.5f, 1}, {0, -kTitleTop});
  title.sizeDelta = {kBoxSize.x - 260, 110};
  // The message fills the box between the title and the buttons, whatever the box's height.
  popup.txtDescription = UiKit::Label(box.GetObject(), "txtDescription", "", UiKit::kBodySize, UiKit::kInk);
  auto& description = *popup.txtDescription->GetRectTransform();
  description.sizeDelta = {-2 * kMessageInset, -(kMessageTop + kMessageBottom)};
  description.SetAnchoredPosition({0, (kMessageBottom - kMessageTop) / 2});
}

// The buttons' positions are taken from a point kept at a fixed height over the box's bottom, so
// that they stay at the bottom of a box sized to its message.
engine::SceneObject& BuildButtonRow(engine::ui::RectTransform& box) {
  engine::SceneObject* row = engine::ui::CreateUIObject(box.GetObject().GetScene(), "buttonRow", &box.GetObject());
  UiKit::Place(*row, {0.5f, 0}, {0, kButtonsAboveBottom - PopupController::kButtonRow}).sizeDelta = {0, 0};
  return *row;
}

void BuildButtons(engine::ui::RectTransform& box, PopupController& popup) {
  engine::SceneObject& row = BuildButtonRow(box);
  popup.okButton = UiKit::SpriteButton(row, "okButton", "txtOk", "OK", kButtonSize, UiKit::ButtonStyle::Primary);
  popup.cancelButton = UiKit::SpriteButton(row, "cancelButton", "txtCancel", "CANCEL", kButtonSize);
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
  auto* sizer = layer->AddComponent<PopupSizer>();
  sizer->box = popup->rectPopupPanel;
  sizer->message = popup->txtDescription;
  sizer->width = kBoxSize.x;
  sizer->maximumHeight = kBoxSize.y;
  sizer->messageWidth = kBoxSize.x - 2 * kMessageInset;
  sizer->fixedHeight = kMessageTop + kMessageBottom;
  return popup;
}
