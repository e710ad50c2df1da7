#pragma once
// S3TC block encoding of the large images, so that the game uploads them as they are sampled
// instead of as RGBA8 (a quarter or an eighth of the memory) and never decodes their PNG.
#include <cstdint>
#include <vector>

#include "engine/render/BlockImage.h"

namespace assetgen {

// The blocks of a `width` x `height` premultiplied RGBA8 image, top row first. Each colour
// block is fitted along its colours' principal axis, its end points then refined by least
// squares and a search of their neighbours in 5:6:5.
std::vector<std::uint8_t> EncodeBlocks(engine::render::BlockFormat format, int width, int height,
                                       const std::vector<std::uint8_t>& rgba);

// A straight-alpha RGBA8 image as blocks with every level down to 1 x 1, each level halved as
// the game halves the PNG's: Bc1 when every texel is opaque, else Bc3.
engine::render::BlockImage CompressImage(std::vector<std::uint8_t> rgba, int width, int height);

}  // namespace assetgen
