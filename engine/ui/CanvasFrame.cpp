#include "engine/ui/CanvasFrame.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/HierarchyChanges.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutComponent.h"
#include "engine/ui/LayoutValue.h"

namespace engine::ui {
namespace {
bool SameScreen(const Screen& a, const Screen& b) { return a.width == b.width && a.height == b.height && a.dpi == b.dpi; }

// Ancestors first, the object itself last.
void Lineage(const SceneObject& object, std::vector<const Transform*>& out) {
  out.clear();
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) out.push_back(t);
  std::reverse(out.begin(), out.end());
}

bool UnderAnEnabledCanvas(const SceneObject& object) {
  for (const SceneObject* o = object.Parent(); o; o = o->Parent())
    if (auto* canvas = o->GetComponent<Canvas>(); canvas && canvas->Enabled()) return true;
  return false;
}
}  // namespace

CanvasFrame& CanvasFrame::Of(Context& context) {
  if (auto* frame = context.Find<CanvasFrame>()) return *frame;
  return context.Provide(std::make_unique<CanvasFrame>(context));
}

void CanvasFrame::Watch(LayoutComponent& component) {
  if (component.watchIndex_ != LayoutComponent::kUnwatched) return;
  component.watchIndex_ = watched_.size();
  watched_.push_back(&component);
  watchListChanged_ = true;
}

void CanvasFrame::Unwatch(LayoutComponent& component) {
  const std::size_t i = component.watchIndex_;
  if (i == LayoutComponent::kUnwatched) return;
  watched_[i] = watched_.back();
  watched_[i]->watchIndex_ = i;
  watched_.pop_back();
  component.watchIndex_ = LayoutComponent::kUnwatched;
  watchListChanged_ = true;
  // A canvas going away leaves the list at once: nobody may reach it through Canvases().
  if (auto* canvas = ComponentCast<Canvas>(&component)) std::erase(canvases_, canvas);
}

bool CanvasFrame::TakeChanges() {
  bool changed = watchListChanged_;
  watchListChanged_ = false;
  for (LayoutComponent* component : watched_) changed |= component->TakeChanges();  // each remembers its own
  if (const Screen& screen = context_.GetScreen(); !SameScreen(screen, screen_)) {
    screen_ = screen;
    changed = true;
  }
  if (const std::uint64_t shape = HierarchyChanges(); shape != hierarchy_) {
    hierarchy_ = shape;
    changed = true;
  }
  if (const std::uint64_t values = LayoutChanges::Count(); values != layoutValues_) {
    layoutValues_ = values;
    changed = true;
  }
  return changed;
}

void CanvasFrame::LayOut(bool again) {
  const unsigned long long round = context_.FrameBoundaries();
  if (!again && round == round_ && !watchListChanged_) return;
  round_ = round;
  if (!TakeChanges()) return;
  FindRootCanvases();
  for (Canvas* canvas : canvases_) canvas->UpdateLayout(screen_);
  ++passes_;
  TakeChanges();  // what the layout set itself (a group's rows, content kept in range) is no change
}

int CanvasFrame::SceneRank(const SceneObject& object) const {
  const Scene* scene = &object.GetScene();
  if (scene == context_.ActiveScene()) return 0;
  if (scene == &context_.PersistentScene()) return 1;
  return -1;  // another scene's: not drawn
}

// Depth-first order of the scenes' trees, the active scene's first.
bool CanvasFrame::DrawnBefore(const Canvas& a, const Canvas& b) {
  const int rankA = SceneRank(a.GetObject()), rankB = SceneRank(b.GetObject());
  if (rankA != rankB) return rankA < rankB;
  Lineage(a.GetObject(), lineageA_);
  Lineage(b.GetObject(), lineageB_);
  std::size_t i = 0;
  while (i < lineageA_.size() && i < lineageB_.size() && lineageA_[i] == lineageB_[i]) ++i;
  if (i == lineageA_.size() || i == lineageB_.size()) return lineageA_.size() < lineageB_.size();
  return lineageA_[i]->SiblingIndex() < lineageB_[i]->SiblingIndex();
}

void CanvasFrame::FindRootCanvases() {
  canvases_.clear();
  for (LayoutComponent* component : watched_)
    if (auto* canvas = ComponentCast<Canvas>(component))
      if (SceneRank(canvas->GetObject()) >= 0 && !UnderAnEnabledCanvas(canvas->GetObject())) canvases_.push_back(canvas);
  // Back to front by sorting order, in the trees' order where it ties. An insertion sort: a
  // handful of canvases, and std::stable_sort takes a buffer from the heap.
  auto before = [this](const Canvas* x, const Canvas* y) {
    if (x->sortingOrder != y->sortingOrder) return x->sortingOrder < y->sortingOrder;
    return DrawnBefore(*x, *y);
  };
  for (std::size_t i = 1; i < canvases_.size(); ++i)
    for (std::size_t j = i; j > 0 && before(canvases_[j], canvases_[j - 1]); --j) std::swap(canvases_[j], canvases_[j - 1]);
}

const std::vector<CanvasGraphic>& CanvasFrame::Graphics(bool layOutAgain) {
  LayOut(layOutAgain);
  CollectCanvasGraphics(canvases_, graphics_);
  return graphics_;
}

}  // namespace engine::ui
