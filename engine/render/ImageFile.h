#pragma once
// PNG files into textures, textures into PNG files.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine::render {

// Null when the file is missing or not an image.
TexturePtr LoadImageFile(const std::string& file);
// The same, reading only the file's header now and its pixels when they are first needed; a
// `.ktx` file beside it becomes the texture's block file.
TexturePtr OpenImageFile(const std::string& file);
// RGBA8, top row first; empty (and 0 x 0) when the file is missing or not an image.
std::vector<std::uint8_t> DecodeImageFile(const std::string& file, int& width, int& height);
// The pixels as RGBA8 (coverage as white at that alpha).
std::vector<std::uint8_t> Rgba(const Texture& image);
// Returns an error text, empty on success.
[[nodiscard]] std::string WritePngFile(const std::string& file, const Texture& image);

}  // namespace engine::render
