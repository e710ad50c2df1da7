#include "engine/render/ImageFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>

namespace engine::render {

std::vector<std::uint8_t> DecodeImageFile(const std::string& file, int& width, int& height) {
  int channels = 0;
  width = height = 0;
  unsigned char* data = stbi_load(file.c_str(), &width, &height, &channels, 4);
  if (!data) {
    width = height = 0;
    return {};
  }
  std::vector<std::uint8_t> pixels(data, data + static_cast<std::size_t>(width) * height * 4);
  stbi_image_free(data);
  return pixels;
}

TexturePtr LoadImageFile(const std::string& file) {
  int w = 0, h = 0;
  std::vector<std::uint8_t> pixels = DecodeImageFile(file, w, h);
  if (pixels.empty()) return nullptr;
  return std::make_shared<Texture>(w, h, std::move(pixels), file);
}

TexturePtr OpenImageFile(const std::string& file) {
  int w = 0, h = 0, channels = 0;
  if (!stbi_info(file.c_str(), &w, &h, &channels) || w <= 0 || h <= 0) return nullptr;
  return Texture::FromFile(w, h, file);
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
