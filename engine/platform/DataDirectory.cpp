/*
 * Picks the data and config directories by trying sources in order, the first non-empty one
 * winning; it only builds path strings and creates nothing on disk.
 */
#include "engine/platform/DataDirectory.h"

#include <cstdlib>

namespace engine {
namespace {
// An unset variable and one set to nothing both come back empty, so callers fall through to the
// next source.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}
std::string Home() {
  std::string home = Env("HOME");
  return home.empty() ? "." : home;
}
}  // namespace

std::string ResolveDataDirectory(const std::string& commandLineValue) {
  if (!commandLineValue.empty()) return commandLineValue;
  if (auto v = Env("QUORVELLA_DATA_DIR"); !v.empty()) return v;
  if (auto v = Env("XDG_DATA_HOME"); !v.empty()) return v + "/quorvella";
  return Home() + "/.local/share/quorvella";
}

std::string ResolveConfigDirectory() {
  if (auto v = Env("XDG_CONFIG_HOME"); !v.empty()) return v + "/quorvella";
  return Home() + "/.config/quorvella";
}

}  // namespace engine
