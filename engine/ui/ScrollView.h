#pragma once
// A view that shows part of a larger content and scrolls it when dragged. Everything under the
// scroll view is clipped to its viewport, for drawing and for touches. The content must be a
// child of the viewport; it is kept so that it covers the viewport (a smaller content sticks to
// the top and the left). The content stops where the finger leaves it (no inertia).
#include "engine/core/Object.h"
#include "engine/ui/LayoutComponent.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class ScrollView final : public LayoutComponent, public DragHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // empty: the scroll view's own rectangle
  bool horizontal = false;
  bool vertical = true;

  RectTransform* Viewport() const;
  // 0 at the bottom of the content, 1 at the top; 0 when the content fits.
  float VerticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float position);
  // Moves the content back into range (the layout pass calls it at each layout).
  void ClampContent();

  void OnDrag(const PointerEventData& e) override;

  bool TakeChanges() override;

 private:
  bool Bounds(Rect& contentRect, Rect& viewRect) const;

  struct Settings {
    const RectTransform* content;
    const RectTransform* viewport;
    bool horizontal, vertical;
    Vec2 contentPosition;  // where it is kept in range
    bool operator==(const Settings&) const = default;
  };
  Settings seen_{};
};

}  // namespace engine::ui
