#pragma once
// File-system helpers. Writes go through a temporary file in the same directory that is flushed
// to disk and renamed over the target, so a crash leaves the old file or the new one, never half.
#include <cstdint>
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

// Writes `bytes` to a new temporary file beside `path` (".NAME.XXXXXX"), flushed to disk; its
// path goes to `temporary`. Returns an error text, empty on success (nothing is left then).
std::string WriteTemporary(const std::string& path, std::string_view bytes, std::string& temporary);
// Whether a file name is one WriteTemporary makes for a target named `target`, set to it.
bool IsTemporaryName(std::string_view fileName, std::string* target = nullptr);
// Flushes a directory's entries (renames, removals) to disk.
void SyncDirectory(const std::string& directory);
std::string ParentDirectory(const std::string& path);
// A 64-bit FNV-1a digest: tells a whole file from a torn one.
std::uint64_t Digest(std::string_view bytes);

}  // namespace engine::files
