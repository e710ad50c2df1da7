#pragma once
// Whether opaque rectangles of the interface hide the whole frame: the camera passes under them
// would draw nothing that shows.
#include <vector>

#include "engine/core/Math.h"

namespace engine::render {

// True when the union of `rects` covers every point of `area` (rects of no area cover nothing).
bool RectsCover(const std::vector<Rect>& rects, Rect area);

}  // namespace engine::render
