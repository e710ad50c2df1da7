#pragma once
// Writes the assets under the resource folder and keeps the list that becomes its README.md.
#include <string>
#include <vector>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Sound.h"

namespace assetgen {

class Catalog {
 public:
  explicit Catalog(std::string resourceDir);

  // `path` is the resource path the game loads (no extension).
  void AddImage(const std::string& section, const std::string& path, const Canvas& image, const std::string& what);
  void AddSound(const std::string& section, const std::string& path, const Sound& sound, const std::string& what,
                float quality);
  // A block of Markdown printed after the tables (layouts, UV coordinates, nine-slice borders).
  void AddNotes(const std::string& markdown) { notes_.push_back(markdown); }

  void WriteReadme() const;

 private:
  struct Entry {
    std::string section, path, extension, what, size;
    long bytes;
  };
  std::string FileFor(const std::string& path, const std::string& extension) const;

  std::string root_;
  std::vector<Entry> entries_;
  std::vector<std::string> notes_;
};

}  // namespace assetgen
