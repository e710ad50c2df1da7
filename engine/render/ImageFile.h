#pragma once
// Image files: PNG (and the other formats stb_image reads) into textures, textures into PNG.
#include <string>

#include "engine/render/Texture.h"

namespace engine::render {

// Null when the file is missing or not an image.
TexturePtr LoadImageFile(const std::string& file);
// Returns an error text, empty on success.
[[nodiscard]] std::string WritePngFile(const std::string& file, const Texture& image);

}  // namespace engine::render
