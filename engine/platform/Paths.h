#pragma once
// The directories a run uses, provided to the context as a service.
#include <string>

namespace engine {

struct Paths {
  std::string dataDirectory;    // the player's files (no trailing slash)
  std::string configDirectory;  // settings.json
  std::string assetsDirectory;  // assets/ of the game: Resources/ and config/
};

}  // namespace engine
