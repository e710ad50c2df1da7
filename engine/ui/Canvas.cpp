#include "engine/ui/Canvas.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::ui {
namespace {
// Inactive objects are laid out when they are shown again: a hidden list costs no frame. `rect`
// is the object's rectangle (null without one) and `size` its size, handed down the tree.
void LayOut(SceneObject& object, const RectTransform* rect, Vec2 size) {
  if (auto* group = object.GetComponent<VerticalLayoutGroup>(); group && group->Enabled()) group->Arrange();
  if (auto* scroll = object.GetComponent<ScrollView>(); scroll && scroll->Enabled()) scroll->ClampContent();
  const Vec2 pivot = rect ? rect->pivot : Vec2(0, 0);
  for (Transform* child : object.GetTransform().Children()) {
    SceneObject& c = child->GetObject();
    if (!c.ActiveSelf()) continue;
    auto* childRect = c.GetComponent<RectTransform>();
    if (!childRect) {
      LayOut(c, nullptr, {0, 0});
      continue;
    }
    childRect->RefreshWithin(size, pivot);
    LayOut(c, childRect, childRect->SizeWithin(size));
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
  LayOut(GetObject(), rect, rect->Size());
}

void Canvas::UpdateLayout(const Screen& screen, unsigned long long round) {
  const bool sameScreen = laidOutFor_.width == screen.width && laidOutFor_.height == screen.height &&
                          laidOutFor_.dpi == screen.dpi;
  if (round == laidOutRound_ && sameScreen) return;
  UpdateLayout(screen);
  laidOutRound_ = round;
  laidOutFor_ = screen;
}

std::vector<Canvas*> Canvas::RootCanvases(Context& context) {
  std::vector<Canvas*> out;
  RootCanvases(context, out);
  return out;
}

void Canvas::RootCanvases(Context& context, std::vector<Canvas*>& out) {
  out.clear();
  for (Scene* scene : {context.ActiveScene(), &context.PersistentScene()})
    if (scene) scene->ForEachRootObject([&out](SceneObject& root) { CollectRoots(root, out); });
  // A stable insertion sort: a handful of canvases, and std::stable_sort takes a buffer from the heap.
  for (std::size_t i = 1; i < out.size(); ++i)
    for (std::size_t j = i; j > 0 && out[j]->sortingOrder < out[j - 1]->sortingOrder; --j) std::swap(out[j], out[j - 1]);
}

}  // namespace engine::ui
