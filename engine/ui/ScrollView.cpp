/*
 * Scrolls by shifting the content's anchored position within the viewport. Clamping and the
 * normalized position both take the two rectangles from Bounds, in one space, and add the missing
 * distance to that position. A drag moves the content freely first and then lets ClampContent pull
 * it back. When Bounds fails, nothing is clamped or set.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace engine::ui {

RectTransform* ScrollView::Viewport() const {
  if (RectTransform* v = viewport.Get()) return v;
  return GetComponent<RectTransform>();
}

// Both rectangles in the viewport's local space.
bool ScrollView::Bounds(Rect& contentRect, Rect& viewRect) const {
  RectTransform* c = content.Get();
  RectTransform* v = Viewport();
  if (!c || !v || c->ParentRect() != v) return false;
  // Refreshed before its position is read, since the Transform may still hold the place from
  // before an anchor or parent change.
  c->Refresh();
  Rect local = c->LocalRect();
  Vec3 at = c->GetTransform().LocalPosition();
  contentRect = {at.x + local.x, at.y + local.y, local.width, local.height};
  viewRect = v->LocalRect();
  return true;
}

void ScrollView::ClampContent() {
  Rect c, v;
  if (!Bounds(c, v)) return;
  Vec2 shift{0, 0};
  if (horizontal) {
    // A content from -250 to 50 in a view from 0 to 100 falls to the second case and shifts by 50.
    if (c.width <= v.width || c.x > v.x) shift.x = v.x - c.x;
    else if (c.x + c.width < v.x + v.width) shift.x = (v.x + v.width) - (c.x + c.width);
  }
  if (vertical) {
    float cTop = c.y + c.height, vTop = v.y + v.height;
    if (c.height <= v.height || cTop < vTop) shift.y = vTop - cTop;
    else if (c.y > v.y) shift.y = v.y - c.y;
  }
  if (shift != Vec2(0, 0)) content->SetAnchoredPosition(content->AnchoredPosition() + shift);
}

float ScrollView::VerticalNormalizedPosition() const {
  Rect c, v;
  if (!Bounds(c, v) || c.height <= v.height) return 0;
  // With the view's bottom at 0, heights 300 and 100 and the content's bottom at -50, this is 50 /
  // 200 = 0.25.
  return std::clamp((v.y - c.y) / (c.height - v.height), 0.0f, 1.0f);
}

void ScrollView::SetVerticalNormalizedPosition(float position) {
  Rect c, v;
  if (!Bounds(c, v) || c.height <= v.height) return;
  float wantedBottom = v.y - std::clamp(position, 0.0f, 1.0f) * (c.height - v.height);
  content->SetAnchoredPosition(content->AnchoredPosition() + Vec2(0, wantedBottom - c.y));
}

void ScrollView::OnDrag(const PointerEventData& e) {
  RectTransform* c = content.Get();
  RectTransform* v = Viewport();
  if (!c || !v || !IsActiveAndEnabled()) return;
  // Subtracting two converted points cancels the pivot's offset and leaves the movement in UI
  // units.
  Vec2 moved = v->ScreenToLocal(e.position) - v->ScreenToLocal(e.position - e.delta);
  Vec2 step{horizontal ? moved.x : 0, vertical ? moved.y : 0};
  c->SetAnchoredPosition(c->AnchoredPosition() + step);
  ClampContent();
}

bool ScrollView::TakeChanges() {
  RectTransform* c = content.Get();
  return Remember(seen_, Settings{c, viewport.Get(), horizontal, vertical, c ? c->AnchoredPosition() : Vec2(0, 0)});
}

}  // namespace engine::ui
