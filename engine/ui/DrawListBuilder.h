#pragma once
// The interface's part of a frame's drawing: every visible graphic of the root canvases, back to
// front, with group opacity multiplied into the colours, selectable tints applied and scroll
// views' viewports as clip rectangles. Lays out the canvases first.
#include "engine/core/Context.h"
#include "engine/render/DrawList2D.h"

namespace engine::ui {

// Appends to `out` (it is not cleared).
void BuildDrawList(Context& context, render::DrawList2D& out);

}  // namespace engine::ui
