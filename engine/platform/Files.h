#pragma once
// File-system helpers. Writes go through a temporary file in the same directory that is flushed
// to disk and renamed over the target, so a crash leaves the old file or the new one, never half.
#include <optional>
#include <string>
#include <string_view>

namespace engine::files {

bool Exists(const std::string& path);
bool DirectoryExists(const std::string& path);
// Creates the directory and any missing parents; true when it exists afterwards.
[[nodiscard]] bool CreateDirectories(const std::string& path);
std::optional<std::string> Read(const std::string& path);
// Returns an error text, empty on success.
[[nodiscard]] std::string WriteAtomically(const std::string& path, std::string_view bytes);

}  // namespace engine::files
