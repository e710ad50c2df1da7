#include "tools/assetgen/Catalog.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "engine/render/KtxFile.h"
#include "tools/assetgen/BlockEncoder.h"
#include "tools/assetgen/OggWriter.h"

namespace assetgen {

namespace fs = std::filesystem;

// Images this large on both sides are also written as S3TC blocks, which the game uploads
// instead of the PNG: the drawing memory they take dwarfs the rest.
constexpr int kBlockImageSide = 512;

Catalog::Catalog(std::string resourceDir) : root_(std::move(resourceDir)) {}

std::string Catalog::FileFor(const std::string& path, const std::string& extension) const {
  const fs::path file = fs::path(root_) / (path + "." + extension);
  fs::create_directories(file.parent_path());
  return file.string();
}

void Catalog::AddImage(const std::string& section, const std::string& path, const Canvas& image,
                       const std::string& what) {
  const std::string file = FileFor(path, "png");
  image.SavePng(file);
  entries_.push_back({section, path, "png", what, std::to_string(image.Width()) + " x " + std::to_string(image.Height()),
                      static_cast<long>(fs::file_size(file))});
  std::cout << path << ".png\n";
  if (image.Width() < kBlockImageSide || image.Height() < kBlockImageSide) return;
  const engine::render::BlockImage blocks = CompressImage(image.Rgba8(), image.Width(), image.Height());
  const std::string ktx = FileFor(path, "ktx");
  if (std::string error = engine::render::WriteKtxFile(ktx, blocks); !error.empty()) throw std::runtime_error(error);
  entries_.push_back({section, path, "ktx",
                      std::string("the same as ") + (blocks.format == engine::render::BlockFormat::Bc1 ? "DXT1" : "DXT5") +
                          " blocks, every level",
                      entries_.back().size, static_cast<long>(fs::file_size(ktx))});
  std::cout << path << ".ktx\n";
}

void Catalog::AddSound(const std::string& section, const std::string& path, const Sound& sound,
                       const std::string& what, float quality) {
  const std::string file = FileFor(path, "ogg");
  WriteOgg(file, sound, quality);
  char size[96];
  std::snprintf(size, sizeof size, "%.2f s, %d Hz, %s", sound.Seconds(), sound.rate,
                sound.channels == 1 ? "mono" : "stereo");
  entries_.push_back({section, path, "ogg", what, size, static_cast<long>(fs::file_size(file))});
  std::cout << path << ".ogg\n";
}

void Catalog::WriteReadme() const {
  std::ofstream out(fs::path(root_) / "README.md");
  out << "# Resources\n\n"
         "Everything the game loads by resource path: the path is relative to this folder and has no\n"
         "extension (the loader finds the `.png` or `.ogg` beside it). All files are made by\n"
         "`tools/assetgen` (run `scripts/generate-assets`); do not edit them by hand, change the generator\n"
         "and run it again. Images are RGBA PNG with straight alpha; sounds are Ogg Vorbis. Images of at\n"
         "least 512 x 512 also come as KTX 1.1 files of S3TC blocks (DXT1 when opaque, else DXT5, colours\n"
         "premultiplied by alpha, every level down to 1 x 1), which the game draws instead of the PNG.\n\n"
         "Pixel coordinates below have their origin at the top-left corner of the image (the first row of\n"
         "the PNG). UV coordinates have u = x / width and v = 1 - y / height, so (0, 0) is the bottom-left\n"
         "corner, as OpenGL samples a texture whose first row is its top.\n\n"
         "The six playing colours each carry a glyph, so that no choice depends on colour alone:\n"
         "Red a heart, Green a leaf, White a star, Blue a drop, Pink a flower, Yellow a sun. The glyph is\n"
         "drawn on the board squares, the die faces and the colour sprites.\n";
  std::string section;
  for (const Entry& e : entries_) {
    if (e.section != section) {
      section = e.section;
      out << "\n## " << section << "\n\n| Path | File | What | Size | Bytes |\n|---|---|---|---|---|\n";
    }
    out << "| `" << e.path << "` | " << e.extension << " | " << e.what << " | " << e.size << " | " << e.bytes
        << " |\n";
  }
  for (const std::string& n : notes_) out << "\n" << n;
}

}  // namespace assetgen
