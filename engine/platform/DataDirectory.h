#pragma once
// Where the player's files live: --data-dir, else $QUORVELLA_DATA_DIR, else
// $XDG_DATA_HOME/quorvella, else ~/.local/share/quorvella. The config directory is
// $XDG_CONFIG_HOME/quorvella (~/.config/quorvella).
#include <string>

namespace engine {

std::string ResolveDataDirectory(const std::string& commandLineValue);
std::string ResolveConfigDirectory();

}  // namespace engine
