#include "engine/render/ScreenCover.h"

#include <algorithm>

namespace engine::render {
namespace {
bool Inside(const Rect& r, float x, float y) { return x > r.x && x < r.x + r.width && y > r.y && y < r.y + r.height; }
}  // namespace

// The edges of the rects cut the area into cells; each cell is whole inside a rect or outside
// all of them, so its centre decides.
bool RectsCover(const std::vector<Rect>& rects, Rect area) {
  if (area.width <= 0 || area.height <= 0) return true;
  std::vector<float> xs{area.x, area.x + area.width}, ys{area.y, area.y + area.height};
  for (const Rect& r : rects) {
    for (float x : {r.x, r.x + r.width})
      if (x > area.x && x < area.x + area.width) xs.push_back(x);
    for (float y : {r.y, r.y + r.height})
      if (y > area.y && y < area.y + area.height) ys.push_back(y);
  }
  std::sort(xs.begin(), xs.end());
  std::sort(ys.begin(), ys.end());
  for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
    if (xs[i + 1] <= xs[i]) continue;
    const float cx = (xs[i] + xs[i + 1]) / 2;
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
      if (ys[j + 1] <= ys[j]) continue;
      const float cy = (ys[j] + ys[j + 1]) / 2;
      if (std::none_of(rects.begin(), rects.end(), [&](const Rect& r) { return Inside(r, cx, cy); })) return false;
    }
  }
  return true;
}

}  // namespace engine::render
