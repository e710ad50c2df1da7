#pragma once
// An RGBA8 image in memory. The drawing backend uploads it on first use and again whenever its
// version changes; the null backend never does.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::render {

class Texture {
 public:
  Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name = "")
      : width_(width), height_(height), pixels_(std::move(rgba)), name_(std::move(name)) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::string& Name() const { return name_; }
  // Top row first, 4 bytes per pixel (R, G, B, A).
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  std::vector<std::uint8_t>& MutablePixels() {
    ++version_;
    return pixels_;
  }
  std::uint64_t Version() const { return version_; }

  // Backend bookkeeping (the OpenGL texture name, for instance).
  std::uint32_t backendId = 0;
  std::uint64_t backendVersion = 0;

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
  std::string name_;
  std::uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine::render
