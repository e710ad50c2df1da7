/*
 * Fits a canvas to the screen, then lays out its tree from the top down. UpdateLayout sets the
 * canvas's own rectangle first, because LayOut hands each parent's size and pivot to its children.
 * RootCanvases goes through CanvasFrame, which decides whether a layout is due.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasFrame.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::ui {
namespace {
// Inactive objects are laid out when they are shown again: a hidden list costs no frame. `rect`
// is the object's rectangle (null without one) and `size` its size, handed down the tree.
void LayOut(SceneObject& object, const RectTransform* rect, Vec2 size) {
  // Both run before the children are refreshed, so the loop below picks up what they set.
  if (auto* group = object.GetComponent<VerticalLayoutGroup>(); group && group->Enabled()) group->Arrange();
  if (auto* scroll = object.GetComponent<ScrollView>(); scroll && scroll->Enabled()) scroll->ClampContent();
  const Vec2 pivot = rect ? rect->pivot.Get() : Vec2(0, 0);
  for (Transform* child : object.GetTransform().Children()) {
    SceneObject& c = child->GetObject();
    if (!c.ActiveSelf()) continue;
    auto* childRect = c.GetComponent<RectTransform>();
    // Without a rectangle there is no size to pass on, so its children are laid out in a
    // zero-sized parent.
    if (!childRect) {
      LayOut(c, nullptr, {0, 0});
      continue;
    }
    childRect->RefreshWithin(size, pivot);
    LayOut(c, childRect, childRect->SizeWithin(size));
  }
}
}  // namespace

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) GetObject().AddComponent<RectTransform>();
}

void Canvas::UpdateLayout(const Screen& screen) {
  auto* scaler = GetComponent<CanvasScaler>();
  scale_ = scaler && scaler->Enabled() ? scaler->ScaleFor(screen) : 1.0f;
  // The negated test also catches NaN; the scale is a divisor below.
  if (!(scale_ > 0)) scale_ = 1;
  auto* rect = GetComponent<RectTransform>();
  if (!rect) return;
  Vec2 pixels{static_cast<float>(screen.width), static_cast<float>(screen.height)};
  rect->anchorMin = rect->anchorMax = {0, 0};
  rect->pivot = {0.5f, 0.5f};
  // At 1920x1080 and scale 2 the canvas is 960x540 units, centred on pixel (960, 540).
  rect->sizeDelta = pixels / scale_;
  Transform& t = GetTransform();
  t.SetLocalRotation(Quat(1, 0, 0, 0));
  t.SetLocalScale({scale_, scale_, 1});
  rect->SetAnchoredPosition(pixels * 0.5f);
  LayOut(GetObject(), rect, rect->Size());
}

std::vector<Canvas*> Canvas::RootCanvases(Context& context) {
  CanvasFrame& frame = CanvasFrame::Of(context);
  frame.LayOut(true);
  return frame.Canvases();
}

bool Canvas::TakeChanges() { return Remember(seenSortingOrder_, sortingOrder); }

}  // namespace engine::ui
