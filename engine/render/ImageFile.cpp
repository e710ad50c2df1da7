/*
 * Moves pixels between PNG files and textures, with libpng for reading and stb for writing.
 * DecodeImageFile does the full read that LoadImageFile wraps in a texture, while OpenImageFile
 * takes only the size from the header and leaves the file's path with the texture. Rgba widens
 * coverage images to four channels, so WritePngFile has a single layout to write.
 */
#include "engine/render/ImageFile.h"

#include <png.h>
#include <stb_image_write.h>

#include <cstring>
#include <filesystem>

namespace engine::render {

// libpng writes the pixels straight into the vector that keeps them (no second copy of a large
// image while it is read) and inflates faster than stb_image.
std::vector<std::uint8_t> DecodeImageFile(const std::string& file, int& width, int& height) {
  width = height = 0;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return {};
  // Makes libpng convert grey, palette and 16-bit images, so four bytes per pixel hold for any
  // PNG. It must be set before PNG_IMAGE_SIZE, which depends on it.
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return {};
  }
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  return pixels;
}

TexturePtr LoadImageFile(const std::string& file) {
  int w = 0, h = 0;
  std::vector<std::uint8_t> pixels = DecodeImageFile(file, w, h);
  if (pixels.empty()) return nullptr;
  return std::make_shared<Texture>(w, h, std::move(pixels), file);
}

TexturePtr OpenImageFile(const std::string& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return nullptr;
  // Frees libpng's read state; the width and height in the struct stay readable.
  png_image_free(&image);
  if (image.width == 0 || image.height == 0) return nullptr;
  std::string blocks = std::filesystem::path(file).replace_extension(".ktx").string();
  std::error_code error;
  // With the error_code overload a failed lookup counts as no block file instead of throwing.
  if (!std::filesystem::is_regular_file(blocks, error)) blocks.clear();
  return Texture::FromFile(static_cast<int>(image.width), static_cast<int>(image.height), file, std::move(blocks));
}

std::vector<std::uint8_t> Rgba(const Texture& image) {
  if (image.Format() == PixelFormat::Rgba8) return image.Pixels();
  std::vector<std::uint8_t> rgba(image.Pixels().size() * 4, 255);
  for (std::size_t i = 0; i < image.Pixels().size(); ++i) rgba[i * 4 + 3] = image.Pixels()[i];
  return rgba;
}

std::string WritePngFile(const std::string& file, const Texture& image) {
  if (image.Width() <= 0 || image.Height() <= 0) return "the image is empty";
  if (!stbi_write_png(file.c_str(), image.Width(), image.Height(), 4, Rgba(image).data(), image.Width() * 4))
    return "cannot write " + file + ": " + std::strerror(errno);
  return "";
}

}  // namespace engine::render
