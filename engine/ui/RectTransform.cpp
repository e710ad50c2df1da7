/*
 * Computes a rectangle's size and place from its anchors, pivot and parent, and maps between its
 * local space and the screen. The size comes first, then the anchor reference in the parent's
 * space; adding the anchored position gives the transform's local position. The transform may also
 * be moved directly: written_ holds the position last accounted for, and FoldTransformMove carries
 * any difference into anchored_ before a new position is written.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace engine::ui {
namespace {
Vec2 LocalXY(const Transform& t) { return {t.LocalPosition().x, t.LocalPosition().y}; }

void CornersUnder(const Mat4& m, const Rect& r, Vec2 (&corners)[4]) {
  const Vec2 local[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
  for (int i = 0; i < 4; ++i) {
    Vec4 w = m * Vec4(local[i], 0, 1);
    corners[i] = {w.x, w.y};
  }
}

Rect BoundingBox(const Vec2 (&c)[4]) {
  Vec2 lo = c[0], hi = c[0];
  for (const Vec2& p : c) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Only the plane z = 0 of the rectangle matters: invert the 2D part of the mapping.
Vec2 LocalUnder(const Mat4& m, Vec2 screen) {
  // Columns 0 and 1 are the images of the local x and y axes; column 3 is the translation, removed
  // before inverting.
  glm::mat2 a{Vec2(m[0]), Vec2(m[1])};
  float det = glm::determinant(a);
  // A flattened mapping has no inverse; the answer is then the local origin, which is the pivot.
  if (det == 0) return {0, 0};
  return glm::inverse(a) * (screen - Vec2(m[3]));
}
}  // namespace

RectTransform* RectTransform::ParentRect() const {
  SceneObject* parent = GetObject().Parent();
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

// In a parent 200 wide, anchors 0.25 and 0.75 with a delta of -20 give 200 * 0.5 - 20 = 80.
Vec2 RectTransform::SizeWithin(Vec2 parentSize) const { return parentSize * (anchorMax.Get() - anchorMin.Get()) + sizeDelta.Get(); }

Vec2 RectTransform::Size() const {
  if (anchorMin == anchorMax) return sizeDelta;  // the parent's size does not matter: no walk up
  RectTransform* parent = ParentRect();
  return SizeWithin(parent ? parent->Size() : Vec2(0, 0));
}

Rect RectTransform::LocalRect() const {
  Vec2 size = Size();
  // The pivot is the origin: width 100 with pivot 0.25 spans -25 to 75.
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::AnchorReference() const {
  RectTransform* parent = ParentRect();
  if (!parent) return {0, 0};
  return AnchorReferenceWithin(parent->Size(), parent->pivot.Get());
}

Vec2 RectTransform::AnchorReferenceWithin(Vec2 parentSize, Vec2 parentPivot) const {
  Vec2 corner{-parentPivot.x * parentSize.x, -parentPivot.y * parentSize.y};
  // The pivot picks the point between the anchors. With a parent 200 wide, its pivot 0.5, anchors
  // 0 and 1 and own pivot 0.25, the reference is -100 + 200 * 0.25 = -50.
  Vec2 anchor = anchorMin.Get() + (anchorMax.Get() - anchorMin.Get()) * pivot.Get();
  return corner + parentSize * anchor;
}

void RectTransform::FoldTransformMove() {
  // If 50 was written and the transform now stands at 60, anchored_ grows by 10 and written_
  // becomes 60, so a second call adds nothing.
  Vec2 moved = LocalXY(GetTransform()) - written_;
  anchored_ += moved;
  written_ += moved;
}

Vec2 RectTransform::AnchoredPosition() const {
  // Counts a move not yet folded in, without storing it.
  return anchored_ + (LocalXY(GetTransform()) - written_);
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  // Without this, the fold inside Refresh would add an earlier direct move on top of the new
  // position.
  FoldTransformMove();
  anchored_ = position;
  Refresh();
}

void RectTransform::Refresh() {
  RectTransform* parent = ParentRect();
  if (parent) RefreshWithin(parent->Size(), parent->pivot.Get());
  else RefreshWithin({0, 0}, {0, 0});
}

void RectTransform::RefreshWithin(Vec2 parentSize, Vec2 parentPivot) {
  FoldTransformMove();
  Vec2 local = AnchorReferenceWithin(parentSize, parentPivot) + anchored_;
  Vec3 p = GetTransform().LocalPosition();
  // Depth is kept, as the layout decides only x and y.
  GetTransform().SetLocalPosition({local.x, local.y, p.z});
  written_ = local;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  RectTransform* parent = ParentRect();
  Vec2 parentSize = parent ? parent->Size() : Vec2(0, 0);
  int i = axis == Axis::Horizontal ? 0 : 1;
  // SizeWithin solved for the delta: size 150 in a parent 200 wide with anchors 0.25 and 0.75
  // needs 150 - 100 = 50.
  sizeDelta[i] = size - parentSize[i] * (anchorMax[i] - anchorMin[i]);
  Refresh();
}

void RectTransform::SetPointAnchors(Vec2 anchor, Vec2 size) {
  // Taken before the anchors change, so the pivot can be put back in the same place.
  Vec2 pivotPlace = AnchorReference() + AnchoredPosition();
  anchorMin = anchorMax = anchor;
  sizeDelta = size;
  // pivotPlace already includes any direct move; folding it now keeps Refresh from adding it
  // again.
  FoldTransformMove();
  anchored_ = pivotPlace - AnchorReference();
  Refresh();
}

void RectTransform::GetWorldCorners(Vec2 (&corners)[4]) const {
  CornersUnder(GetTransform().LocalToWorldMatrix(), LocalRect(), corners);
}

Rect RectTransform::ScreenBounds() const {
  Vec2 c[4];
  GetWorldCorners(c);
  return BoundingBox(c);
}

Vec2 RectTransform::ScreenCenter() const {
  Rect r = LocalRect();
  // Maps the rectangle's middle, which differs from the transform's position unless the pivot is
  // central.
  Vec4 w = GetTransform().LocalToWorldMatrix() * Vec4(r.Center(), 0, 1);
  return {w.x, w.y};
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
  return LocalUnder(GetTransform().LocalToWorldMatrix(), screen);
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  // One walk up the hierarchy for the matrix and one for the size: touches test every graphic.
  const Mat4 m = GetTransform().LocalToWorldMatrix();
  const Rect r = LocalRect();
  Vec2 c[4];
  CornersUnder(m, r, c);
  // A rectangle scaled to nothing covers nothing.
  Rect b = BoundingBox(c);
  // With a scale of zero, LocalUnder would answer the pivot for each point, and a pivot inside the
  // rectangle would count as a hit everywhere.
  if (b.width <= 0 || b.height <= 0) return false;
  // Tested in local space, so a rotated rectangle is matched by its own shape and not by its
  // bounding box.
  return r.Contains(LocalUnder(m, screen));
}

}  // namespace engine::ui
