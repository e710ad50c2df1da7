#include "engine/ui/Canvas.h"

#include <algorithm>
#include <type_traits>
#include <typeinfo>

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::ui {
namespace {
// Every frame walks every control, so the kinds laid out here are final classes found by their
// exact type: one comparison each, where a cast would walk each component's class tree.
template <class T>
T* Exactly(Component& c) {
  static_assert(std::is_final_v<T>);
  return typeid(c) == typeid(T) ? static_cast<T*>(&c) : nullptr;
}

template <class T>
T* FindExactly(const SceneObject& object) {
  for (const auto& c : object.Components())
    if (T* found = Exactly<T>(*c)) return found;
  return nullptr;
}

void LayOut(SceneObject& object) {
  if (auto* group = FindExactly<VerticalLayoutGroup>(object); group && group->Enabled()) group->Arrange();
  if (auto* scroll = FindExactly<ScrollView>(object); scroll && scroll->Enabled()) scroll->ClampContent();
  for (Transform* child : object.GetTransform().Children()) {
    SceneObject& c = child->GetObject();
    if (auto* rect = FindExactly<RectTransform>(c)) rect->Refresh();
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
