#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::ui {
namespace {
// Inactive objects are laid out when they are shown again: a hidden list costs no frame.
void LayOut(SceneObject& object) {
  if (auto* group = object.GetComponent<VerticalLayoutGroup>(); group && group->Enabled()) group->Arrange();
  if (auto* scroll = object.GetComponent<ScrollView>(); scroll && scroll->Enabled()) scroll->ClampContent();
  for (Transform* child : object.GetTransform().Children()) {
    SceneObject& c = child->GetObject();
    if (!c.ActiveSelf()) continue;
    if (auto* rect = c.GetComponent<RectTransform>()) rect->Refresh();
    LayOut(c);
  }
}

void CollectRoots(SceneObject& object, std::vector<Canvas*>& out) {
  if (!object.ActiveInHierarchy()) return;
  if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->Enabled()) {
    out.push_back(canvas);
    return;
  }
  for (Transform* child : object.GetTransform().Children()) CollectRoots(child->GetObject(), out);
}
}  // namespace

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) GetObject().AddComponent<RectTransform>();
}

void Canvas::UpdateLayout(const Screen& screen) {
  auto* scaler = GetComponent<CanvasScaler>();
  scale_ = scaler && scaler->Enabled() ? scaler->ScaleFor(screen) : 1.0f;
  if (!(scale_ > 0)) scale_ = 1;
  auto* rect = GetComponent<RectTransform>();
  if (!rect) return;
  Vec2 pixels{static_cast<float>(screen.width), static_cast<float>(screen.height)};
  rect->anchorMin = rect->anchorMax = {0, 0};
  rect->pivot = {0.5f, 0.5f};
  rect->sizeDelta = pixels / scale_;
  Transform& t = GetTransform();
  t.SetLocalRotation(Quat(1, 0, 0, 0));
  t.SetLocalScale({scale_, scale_, 1});
  rect->SetAnchoredPosition(pixels * 0.5f);
  LayOut(GetObject());
}

std::vector<Canvas*> Canvas::RootCanvases(Context& context) {
  std::vector<Canvas*> out;
  for (Scene* scene : {context.ActiveScene(), &context.PersistentScene()}) {
    if (!scene) continue;
    for (SceneObject* root : scene->RootObjects()) CollectRoots(*root, out);
  }
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

}  // namespace engine::ui
