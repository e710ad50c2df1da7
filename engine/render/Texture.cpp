#include "engine/render/Texture.h"

#include "engine/render/ImageFile.h"

namespace engine::render {

std::shared_ptr<Texture> Texture::FromFile(int width, int height, std::string file) {
  auto texture = std::make_shared<Texture>(width, height, std::vector<std::uint8_t>{}, file);
  texture->file_ = std::move(file);
  texture->loaded_ = false;
  return texture;
}

const std::vector<std::uint8_t>& Texture::Pixels() const {
  if (!loaded_) {
    int width = 0, height = 0;
    pixels_ = DecodeImageFile(file_, width, height);
    // A file changed since it was opened must not change the size the layout already used.
    if (width != width_ || height != height_)
      pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
    loaded_ = true;
  }
  return pixels_;
}

std::vector<std::uint8_t>& Texture::MutablePixels() {
  Pixels();
  file_.clear();  // edited: the file no longer holds these pixels
  ++version_;
  return pixels_;
}

void Texture::ReleasePixels() {
  if (file_.empty() || !loaded_) return;
  std::vector<std::uint8_t>().swap(pixels_);
  loaded_ = false;
}

}  // namespace engine::render
