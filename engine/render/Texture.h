#pragma once
// An image in memory: RGBA8, or one coverage byte per pixel (white at that alpha, as glyphs
// are, for a quarter of the memory). The drawing backend uploads it on first use and again
// whenever its version changes; the null backend never does. A texture opened from an image file knows its
// size at once and reads its pixels only when they are first asked for, so a run that draws
// nothing never decodes an image; once uploaded it may let them go, and reads them again if
// they are asked for later.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::render {

enum class PixelFormat { Rgba8, Coverage8 };

class Texture {
 public:
  Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name = "")
      : width_(width), height_(height), pixels_(std::move(rgba)), name_(std::move(name)) {}
  Texture(int width, int height, PixelFormat format, std::vector<std::uint8_t> pixels, std::string name = "")
      : width_(width), height_(height), format_(format), pixels_(std::move(pixels)), name_(std::move(name)) {}
  // Pixels read from `file` when first needed (transparent if the file no longer decodes);
  // `blockFile`, when given, holds the same image as S3TC blocks (see KtxFile).
  static std::shared_ptr<Texture> FromFile(int width, int height, std::string file, std::string blockFile = "");

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::string& Name() const { return name_; }
  PixelFormat Format() const { return format_; }
  // Top row first, 4 bytes per pixel (R, G, B, A), or 1 (coverage).
  const std::vector<std::uint8_t>& Pixels() const;
  std::vector<std::uint8_t>& MutablePixels();
  std::uint64_t Version() const { return version_; }
  bool PixelsLoaded() const { return loaded_; }
  // The S3TC blocks of these pixels, for a backend to upload instead of them; empty when there
  // are none or the pixels were edited.
  const std::string& BlockFile() const { return blockFile_; }
  // For a block file that does not read: the pixels are used from then on.
  void DropBlockFile() { blockFile_.clear(); }
  // Frees the pixels when they can be read from the file again; the version stays.
  void ReleasePixels();
  // The pixels to change at will: moved out (and so released) when the file can give them
  // again, else a copy.
  std::vector<std::uint8_t> TakePixels();

  // Backend bookkeeping (the OpenGL texture name, for instance).
  std::uint32_t backendId = 0;
  std::uint64_t backendVersion = 0;

 private:
  int width_;
  int height_;
  PixelFormat format_ = PixelFormat::Rgba8;
  mutable std::vector<std::uint8_t> pixels_;
  std::string name_;
  std::string file_;  // empty: the pixels live only here
  std::string blockFile_;
  mutable bool loaded_ = true;
  std::uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

// Reads the pixels of these textures side by side, one thread per few of them.
void LoadPixels(const std::vector<const Texture*>& textures);

}  // namespace engine::render
