#pragma once
// The steps from a straight-alpha RGBA8 image to the levels the drawing backend samples: the
// colours premultiplied by alpha, each next level a box-filtered half of the last.
#include <cstdint>
#include <vector>

namespace engine::render {

// True when every texel is opaque.
bool Premultiply(std::vector<std::uint8_t>& rgba);
// The next smaller level of an RGBA8 image: each pixel the mean of the up to 2 x 2 it covers
// (a side of 1 stays 1).
void HalveInto(const std::vector<std::uint8_t>& in, int width, int height, std::vector<std::uint8_t>& out);

}  // namespace engine::render
