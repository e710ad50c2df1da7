/*
 * Builds the full-screen panel shown during an ad and switches it between its two states. Open
 * creates the canvas, background, texts and both buttons; ShowCountdown then rewrites the
 * remaining time, and ShowWatched ends the countdown and swaps Skip for Close. Both buttons raise
 * the same onCloseClicked event, so a listener has to know by other means whether the ad was
 * watched. Nothing here keeps time or removes the panel; that is left to the code that opened it.
 */
#include "engine/ads/AdPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"

namespace engine::ads {
namespace {
constexpr Vec2 kReferenceResolution{1920, 1080};
constexpr Color kBackground{0.07f, 0.08f, 0.11f, 1};
constexpr Color kLight{0.93f, 0.93f, 0.95f, 1};
constexpr Color kDim{0.6f, 0.62f, 0.68f, 1};

// A rectangle of `size` UI units whose pivot sits at `anchor` of the parent, moved by `offset`.
SceneObject* Place(Scene& scene, const std::string& name, SceneObject* parent, Vec2 anchor, Vec2 size,
                   Vec2 offset = {0, 0}) {
  SceneObject* object = ui::CreateUIObject(scene, name, parent);
  auto* rect = object->GetComponent<ui::RectTransform>();
  // With one value for all three, the offset is measured between matching points: anchor {1, 1}
  // and offset {-40, -40} put the top right corner 40 units inside the parent's.
  rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
  rect->sizeDelta = size;
  rect->SetAnchoredPosition(offset);
  return object;
}

void Stretch(SceneObject* object) {
  auto* rect = object->GetComponent<ui::RectTransform>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  // sizeDelta is added to the span between the anchors, so zero makes the rectangle exactly as
  // large as its parent.
  rect->sizeDelta = {0, 0};
}

ui::Text* Label(SceneObject* object, const std::string& text, float fontSize, Color color, bool bold = false) {
  auto* label = object->AddComponent<ui::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  label->bold = bold;
  label->alignment = render::TextAnchor::MiddleCenter;
  // Keeps the text from taking the pointer, so a press on a caption reaches the button beneath it.
  label->raycastTarget = false;
  return label;
}

// Every button gets the same place in the top right corner, so two under one parent must not be
// active together. The event is captured by reference and has to outlive the button; here it
// belongs to the panel on the root of the same tree.
SceneObject* AddButton(Scene& scene, const std::string& name, SceneObject* parent, const std::string& caption,
                       Color fill, Color text, Event<>& clicked) {
  SceneObject* object = Place(scene, name, parent, {1, 1}, {220, 90}, {-40, -40});
  object->AddComponent<ui::Image>()->color = fill;
  object->AddComponent<ui::Button>()->onClick.AddListener(object, [&clicked] { clicked.Invoke(); });
  SceneObject* label = ui::CreateUIObject(scene, "Text", object);
  Stretch(label);
  Label(label, caption, 40, text, true);
  return object;
}
}  // namespace

AdPanel* AdPanel::Open(Scene& scene, const std::string& title, const std::string& adUnit) {
  AdPanel* panel = nullptr;
  scene.Build([&] {
    SceneObject* root = ui::CreateUIObject(scene, "AdCanvas");
    root->AddComponent<ui::Canvas>()->sortingOrder = kSortingOrder;
    auto* scaler = root->AddComponent<ui::CanvasScaler>();
    scaler->uiScaleMode = ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = kReferenceResolution;
    // Weighs width and height equally when the screen's shape differs from the reference.
    scaler->matchWidthOrHeight = 0.5f;
    panel = root->AddComponent<AdPanel>();

    SceneObject* background = ui::CreateUIObject(scene, "adBackground", root);
    Stretch(background);
    background->AddComponent<ui::Image>()->color = kBackground;  // catches every touch

    Label(Place(scene, "txtAdTitle", background, {0.5f, 0.5f}, {1400, 120}, {0, 220}), title, 80, kLight, true);
    Label(Place(scene, "txtAdUnit", background, {0.5f, 0.5f}, {1400, 60}, {0, 120}), adUnit, 32, kDim);
    // Stays empty until the first ShowCountdown.
    panel->countdown_ = Label(Place(scene, "txtAdCountdown", background, {0.5f, 0.5f}, {1400, 100}, {0, -60}), "",
                              56, kLight);
    panel->skip_ = AddButton(scene, kSkipButton, background, "Skip", kDim, kBackground, panel->onCloseClicked);
    panel->close_ = AddButton(scene, kCloseButton, background, "Close", kLight, kBackground, panel->onCloseClicked);
    // Close lies exactly over Skip, so it stays hidden until ShowWatched swaps them.
    panel->close_->SetActive(false);
  });
  return panel;
}

void AdPanel::ShowCountdown(float seconds, bool rewarded) {
  // Rounds up, so 4.2 seconds show as 5 and 0 appears only when no time is left; negative values
  // count as 0.
  const int whole = static_cast<int>(std::ceil(std::max(seconds, 0.0f)));
  if (countdown_) countdown_->text = (rewarded ? "Reward in " : "Close in ") + std::to_string(whole);
}

// Without a reward the countdown text is cleared, so no stale number stays beside the Close
// button.
void AdPanel::ShowWatched(bool rewarded) {
  if (countdown_) countdown_->text = rewarded ? "Reward earned" : "";
  if (skip_) skip_->SetActive(false);
  if (close_) close_->SetActive(true);
}

}  // namespace engine::ads
