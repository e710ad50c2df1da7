/*
 * Flattens the canvas trees into one list of graphics, parents before their children. Walk carries
 * the group state and clip down the tree and stores them with each graphic, so CatchesTouchAt can
 * test an entry without climbing the hierarchy.
 */
#include "engine/ui/CanvasGraphics.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui {
namespace {
struct Inherited {
  GroupState group;
  bool clipped = false;
  Rect clip;
};

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // Rectangles that don't overlap give zero size, not a negative one: x spans 0..10 and 20..25
  // give a width of 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The state is passed by value, so what one branch changes never reaches its siblings.
void Walk(SceneObject& object, Inherited state, std::vector<CanvasGraphic>& out) {
  if (!object.ActiveInHierarchy()) return;
  state.group = CanvasGroup::Below(state.group, object);
  for (const auto& component : object.Components())
    if (auto* graphic = ComponentCast<Graphic>(component.get()); graphic && graphic->Enabled() && graphic->GetRectTransform())
      out.push_back({graphic, state.group.alpha, state.group.blocksRaycasts, state.clipped, state.clip});
  // Comes after the object's own graphics are added, so a viewport clips only descendants; nested
  // viewports intersect.
  if (auto* scroll = object.GetComponent<ScrollView>(); scroll && scroll->Enabled()) {
    if (RectTransform* view = scroll->Viewport()) {
      Rect bounds = view->ScreenBounds();
      state.clip = state.clipped ? Intersect(state.clip, bounds) : bounds;
      state.clipped = true;
    }
  }
  for (Transform* child : object.GetTransform().Children()) Walk(child->GetObject(), state, out);
}
}  // namespace

void CollectCanvasGraphics(const std::vector<Canvas*>& canvases, std::vector<CanvasGraphic>& out) {
  out.clear();
  for (Canvas* canvas : canvases) Walk(canvas->GetObject(), {}, out);
}

bool CatchesTouchAt(const CanvasGraphic& entry, Vec2 screen) {
  if (!entry.graphic->raycastTarget || !entry.blocksRaycasts) return false;
  if (entry.clipped && !entry.clip.Contains(screen)) return false;
  return entry.graphic->GetRectTransform()->ContainsScreenPoint(screen);
}

}  // namespace engine::ui
