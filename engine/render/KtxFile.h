#pragma once
// Block images in KTX 1.1 files (the Khronos texture container: a header, then each level's
// size and bytes), top row first.
#include <string>

#include "engine/render/BlockImage.h"

namespace engine::render {

// Reads `file` into `image`; returns an error text (empty on success) naming what is wrong
// with the file: missing, truncated, not KTX, not S3TC blocks, levels of the wrong size.
[[nodiscard]] std::string ReadKtxFile(const std::string& file, BlockImage& image);
// Returns an error text, empty on success.
[[nodiscard]] std::string WriteKtxFile(const std::string& file, const BlockImage& image);

}  // namespace engine::render
