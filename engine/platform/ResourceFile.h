#pragma once
// Resources are addressed by a path without extension under a root folder ("Audio/SFX/Ding" is
// Audio/SFX/Ding.wav or .ogg under assets/Resources).
#include <initializer_list>
#include <optional>
#include <string>

#include "engine/platform/Files.h"

namespace engine {

// The first existing file root/path + extension, trying the extensions in order.
inline std::optional<std::string> FindResourceFile(const std::string& root, const std::string& path,
                                                   std::initializer_list<const char*> extensions) {
  if (path.empty()) return std::nullopt;
  for (const char* extension : extensions) {
    std::string file = root + "/" + path + extension;
    if (files::Exists(file)) return file;
  }
  return std::nullopt;
}

}  // namespace engine
