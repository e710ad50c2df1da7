#pragma once
// Every graphic of the root canvases, back to front, with what the groups and scroll views above
// it make of it. Drawing walks the list forwards; touches walk it backwards.
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine::ui {

class Canvas;

struct CanvasGraphic {
  Graphic* graphic = nullptr;
  float groupAlpha = 1;       // product of the groups' opacities above it
  bool blocksRaycasts = true;  // every group above lets it catch touches
  bool clipped = false;
  Rect clip;                  // screen pixels: the scroll views' viewports above it
};

// The graphics under `canvases` as their rectangles stand, into `out` (cleared first); see
// CanvasFrame for the context's canvases, laid out.
void CollectCanvasGraphics(const std::vector<Canvas*>& canvases, std::vector<CanvasGraphic>& out);

// Whether a touch at `screen` lands on the entry: it catches touches and the point is inside
// its rectangle and its clip.
bool CatchesTouchAt(const CanvasGraphic& entry, Vec2 screen);

}  // namespace engine::ui
