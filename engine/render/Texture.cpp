/*
 * Decodes a texture's pixels on first request and drops them when a file can supply them again. A
 * set `file_` means they can be read back; an empty one means `pixels_` is the only copy. Access
 * goes through Pixels(), which LoadPixels also calls from several threads.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "engine/render/ImageFile.h"

namespace engine::render {

std::shared_ptr<Texture> Texture::FromFile(int width, int height, std::string file, std::string blockFile) {
  auto texture = std::make_shared<Texture>(width, height, std::vector<std::uint8_t>{}, file);
  texture->file_ = std::move(file);
  texture->blockFile_ = std::move(blockFile);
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
  // Must run before file_ is cleared, or an undecoded texture would lose its source.
  Pixels();
  file_.clear();  // edited: the files no longer hold these pixels
  blockFile_.clear();
  ++version_;
  return pixels_;
}

std::vector<std::uint8_t> Texture::TakePixels() {
  if (file_.empty()) return Pixels();
  Pixels();
  std::vector<std::uint8_t> pixels = std::move(pixels_);
  pixels_.clear();
  loaded_ = false;
  return pixels;
}

void LoadPixels(const std::vector<const Texture*>& textures) {
  const std::size_t threads = std::min<std::size_t>(textures.size(), std::max(1u, std::thread::hardware_concurrency()));
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    // The shared counter gives each index to one thread; Pixels() takes no lock, so a texture must
    // not be listed twice.
    for (std::size_t i; (i = next++) < textures.size();) textures[i]->Pixels();
  };
  std::vector<std::jthread> helpers;
  for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
  work();
}

void Texture::ReleasePixels() {
  if (file_.empty() || !loaded_) return;
  // clear() would keep the capacity; the swap frees it.
  std::vector<std::uint8_t>().swap(pixels_);
  loaded_ = false;
}

}  // namespace engine::render
