/*
 * Prepares RGBA8 pixels for mipmapping: colours are scaled by alpha in place, then each level is
 * averaged into the next. Premultiply must run once, before HalveInto, so that hidden colours of
 * transparent texels weigh nothing in the averages.
 */
#include "engine/render/ImageLevels.h"

#include <algorithm>
#include <cstddef>

namespace engine::render {

bool Premultiply(std::vector<std::uint8_t>& rgba) {
  bool opaque = true;
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    unsigned a = rgba[i + 3];
    if (a == 255) continue;
    opaque = false;
    // Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100.
    for (int c = 0; c < 3; ++c) rgba[i + c] = static_cast<std::uint8_t>((rgba[i + c] * a + 127) / 255);
  }
  return opaque;
}

void HalveInto(const std::vector<std::uint8_t>& in, int width, int height, std::vector<std::uint8_t>& out) {
  const int w = std::max(1, width / 2), h = std::max(1, height / 2);
  // On a side of 1 the second sample repeats the first, keeping reads inside the image.
  const int dx = width > 1 ? 1 : 0, dy = height > 1 ? 1 : 0;
  out.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  auto at = [&](int x, int y, int c) { return unsigned(in[(static_cast<std::size_t>(y) * width + x) * 4 + c]); };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 4; ++c) {
        unsigned sum = at(2 * x, 2 * y, c) + at(2 * x + dx, 2 * y, c) + at(2 * x, 2 * y + dy, c) + at(2 * x + dx, 2 * y + dy, c);
        out[(static_cast<std::size_t>(y) * w + x) * 4 + c] = static_cast<std::uint8_t>((sum + 2) / 4);
      }
}

}  // namespace engine::render
