#pragma once
// Every graphic of the root canvases, back to front, with what the groups and scroll views above
// it make of it. Drawing walks the list forwards; touches walk it backwards.
#include <vector>

#include "engine/core/Context.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

struct CanvasGraphic {
  Graphic* graphic = nullptr;
  float groupAlpha = 1;       // product of the groups' opacities above it
  bool blocksRaycasts = true;  // every group above lets it catch touches
  bool clipped = false;
  Rect clip;                  // screen pixels: the scroll views' viewports above it
};

// Lays out the root canvases first (Canvas::UpdateLayout).
std::vector<CanvasGraphic> CollectCanvasGraphics(Context& context);

// Whether a touch at `screen` lands on the entry: it catches touches and the point is inside
// its rectangle and its clip.
bool CatchesTouchAt(const CanvasGraphic& entry, Vec2 screen);

}  // namespace engine::ui
