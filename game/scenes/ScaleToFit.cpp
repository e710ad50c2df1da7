/*
 * Fits a rectangle into its parent by one uniform scale, taken from whichever axis is tighter, so
 * its proportions are kept.
 */
#include "game/scenes/ScaleToFit.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

void ScaleToFit::Fit() {
  auto* rect = GetComponent<engine::ui::RectTransform>();
  engine::ui::RectTransform* parent = rect ? rect->ParentRect() : nullptr;
  if (!parent) return;
  engine::Vec2 room = parent->Size() - 2.0f * margin;
  engine::Vec2 size = rect->Size();
  if (size.x <= 0 || size.y <= 0) return;
  // A row 1600 wide with 1200 of room gets 0.75. The lower bound keeps the scale positive when the
  // margins exceed the parent.
  float scale = std::clamp(std::min(room.x / size.x, room.y / size.y), 0.01f, 1.0f);
  GetTransform().SetLocalScale({scale, scale, 1});
}
