#pragma once
// The rectangle of a user-interface object inside its parent's rectangle, in UI units.
//
// The anchors are fractions of the parent's rectangle; the anchored position is the pivot's
// offset from the anchors' reference point (the point between the two anchors chosen by the
// pivot); the size delta is how much larger the rectangle is than the span between the anchors.
// The object's Transform carries the result: its local position is the pivot relative to the
// parent's pivot, and its local rotation and scale turn and scale the rectangle about the pivot.
// Under a root canvas the world space of the Transform is screen pixels. Moving the Transform
// (a tween, a shake) moves the anchored position by the same amount. Writing another anchor,
// pivot or size, and showing or hiding the rectangle, is a layout change (see CanvasFrame).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/LayoutValue.h"

namespace engine::ui {

enum class Axis { Horizontal, Vertical };

class RectTransform final : public Component {
 public:
  LayoutVec2 anchorMin{0.5f, 0.5f};
  LayoutVec2 anchorMax{0.5f, 0.5f};
  LayoutVec2 pivot{0.5f, 0.5f};
  LayoutVec2 sizeDelta{100, 100};  // UI units

  Vec2 AnchoredPosition() const;  // UI units
  void SetAnchoredPosition(Vec2 position);
  Vec2 Size() const;       // UI units
  Rect LocalRect() const;  // UI units, relative to the pivot
  // Changes the size delta so that the size along `axis` becomes `size` UI units.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Sets the anchors to one point and the size delta to `size`, keeping the rectangle's place.
  void SetPointAnchors(Vec2 anchor, Vec2 size);

  // Screen pixels: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vec2 (&corners)[4]) const;
  Rect ScreenBounds() const;  // the corners' bounding box
  Vec2 ScreenCenter() const;
  // The screen point in UI units relative to the pivot ((0, 0) when the rectangle is scaled to nothing).
  Vec2 ScreenToLocal(Vec2 screen) const;
  bool ContainsScreenPoint(Vec2 screen) const;

  RectTransform* ParentRect() const;
  // Brings the Transform's local position up to date with the anchored position and the
  // parent's rectangle (the layout pass does this for every rectangle after a change).
  void Refresh();
  // The same for a parent rectangle of the given size and pivot (zero size without a parent
  // rectangle), which the layout pass hands down instead of each rectangle asking up the tree.
  void RefreshWithin(Vec2 parentSize, Vec2 parentPivot);
  Vec2 SizeWithin(Vec2 parentSize) const;  // UI units

 protected:
  void OnEnable() override { LayoutChanges::Note(); }
  void OnDisable() override { LayoutChanges::Note(); }

 private:
  Vec2 AnchorReference() const;
  Vec2 AnchorReferenceWithin(Vec2 parentSize, Vec2 parentPivot) const;
  void FoldTransformMove();

  Vec2 anchored_{0, 0};
  Vec2 written_{0, 0};  // the local position last written to the Transform
};

}  // namespace engine::ui
