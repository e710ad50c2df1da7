/*
 * Lays children out in two passes: the first settles every size and sums the stack's height, the
 * second places the children downwards. The sum must be complete before the first child is placed,
 * because vertical alignment depends on the space left over. PreferredHeight counts the same
 * children but takes their current heights.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
std::vector<RectTransform*> StackedChildren(const SceneObject& object) {
  std::vector<RectTransform*> out;
  for (Transform* child : object.GetTransform().Children()) {
    SceneObject& c = child->GetObject();
    // An inactive child takes neither room nor a gap.
    if (!c.ActiveSelf()) continue;
    if (auto* rect = c.GetComponent<RectTransform>()) out.push_back(rect);
  }
  return out;
}

// 0 for left/upper, 0.5 for centre/middle, 1 for right/lower.
float HorizontalFactor(render::TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
float VerticalFactor(render::TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }
}  // namespace

float VerticalLayoutGroup::PreferredHeight() const {
  auto children = StackedChildren(GetObject());
  float total = padding.top + padding.bottom;
  for (RectTransform* c : children) total += c->Size().y;
  // The guard matters because size() is unsigned and 0 - 1 would wrap to a huge count.
  if (!children.empty()) total += spacing * static_cast<float>(children.size() - 1);
  return total;
}

void VerticalLayoutGroup::Arrange() {
  auto* self = GetComponent<RectTransform>();
  if (!self) return;
  auto children = StackedChildren(GetObject());
  if (children.empty()) return;
  Vec2 size = self->Size();
  float innerWidth = size.x - padding.left - padding.right;
  float innerHeight = size.y - padding.top - padding.bottom;
  float gaps = spacing * static_cast<float>(children.size() - 1);
  // An inner height of 100 with three children and a spacing of 10 gives (100 - 20) / 3, about
  // 26.7 each.
  float share = (innerHeight - gaps) / static_cast<float>(children.size());
  float total = gaps;
  std::vector<Vec2> sizes;
  for (RectTransform* c : children) {
    Vec2 s = c->Size();
    if (childControlWidth) s.x = innerWidth;
    if (childControlHeight) s.y = share;
    sizes.push_back(s);
    total += s.y;
  }
  // y is measured down from the top edge. A stack of 140 in an inner height of 100, aligned to the
  // middle, starts 20 above the padding and spills equally at both ends.
  float y = padding.top + (innerHeight - total) * VerticalFactor(childAlignment);
  for (std::size_t i = 0; i < children.size(); ++i) {
    RectTransform* c = children[i];
    Vec2 s = sizes[i];
    float x = padding.left + (innerWidth - s.x) * HorizontalFactor(childAlignment);
    // With both anchors at one point, the size delta is the size itself.
    c->anchorMin = c->anchorMax = {0, 1};
    c->sizeDelta = s;
    // Positions the pivot, with y negated because UI y points up: y = 10, height 40 and pivot 0.5
    // give -30.
    c->SetAnchoredPosition({x + c->pivot.x * s.x, -(y + (1 - c->pivot.y) * s.y)});
    y += s.y + spacing;
  }
}

bool VerticalLayoutGroup::TakeChanges() {
  return Remember(seen_, Settings{padding, spacing, childAlignment, childControlWidth, childControlHeight});
}

}  // namespace engine::ui
