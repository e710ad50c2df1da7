/*
 * Wraps file access so that file-system failures come back as an empty optional, false or an error
 * text. WriteAtomically chains the steps of a durable replacement: a flushed temporary, a rename,
 * then a flush of the directory. WriteTemporary and IsTemporaryName must agree on the form of
 * temporary names.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine::files {
namespace fs = std::filesystem;

namespace {
// mkstemp needs the six Xs at the very end; IsTemporaryName relies on the length of this suffix.
constexpr std::string_view kTemporarySuffix = ".XXXXXX";

std::string WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    // write may take fewer bytes than asked, so the loop goes on from where it stopped; a call
    // interrupted by a signal is repeated.
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::strerror(errno);
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return {};
}

bool IsTemporaryLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
}  // namespace

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool DirectoryExists(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool CreateDirectories(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // Judged by the outcome, because create_directories also returns false when the directory was
  // already there.
  return DirectoryExists(path);
}

std::optional<std::string> Read(const std::string& path) {
  // Opening a directory as a stream can succeed on Linux, so it is ruled out first.
  if (DirectoryExists(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

std::string ParentDirectory(const std::string& path) {
  fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

std::string WriteTemporary(const std::string& path, std::string_view bytes, std::string& temporary) {
  const std::string dir = ParentDirectory(path);
  // The temporary shares the target's directory so that the later rename stays within one file
  // system. mkstemp fills in the Xs in this string.
  std::string temp = (fs::path(dir) / ("." + fs::path(path).filename().string() + std::string(kTemporarySuffix))).string();
  int fd = mkstemp(temp.data());
  if (fd < 0) return "cannot create a temporary file in " + dir + ": " + std::strerror(errno);
  if (std::string err = WriteAll(fd, bytes); !err.empty()) {
    ::close(fd);
    ::unlink(temp.c_str());
    return "cannot write " + temp + ": " + err;
  }
  // Keep the permissions an ordinary new file would get.
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  // Without the flush, a rename could reach the disk ahead of the content.
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    ::unlink(temp.c_str());
    return "cannot flush " + temp + ": " + std::strerror(errno);
  }
  temporary = std::move(temp);
  return {};
}

bool IsTemporaryName(std::string_view name, std::string* target) {
  if (name.size() < 2 + kTemporarySuffix.size() || name.front() != '.') return false;
  // In .a.json.Ab12Cd, of 14 characters, the dot is at 7, and the six characters from 1 give
  // a.json.
  const std::size_t dot = name.size() - kTemporarySuffix.size();
  if (name[dot] != '.') return false;
  for (char c : name.substr(dot + 1))
    if (!IsTemporaryLetter(c)) return false;
  if (target) *target = std::string(name.substr(1, dot - 1));
  return true;
}

void SyncDirectory(const std::string& directory) {
  int dfd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd < 0) return;
  ::fsync(dfd);
  ::close(dfd);
}

std::string WriteAtomically(const std::string& path, std::string_view bytes) {
  std::string temp;
  if (std::string err = WriteTemporary(path, bytes, temp); !err.empty()) return err;
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    // Saved before unlink, which may change errno.
    std::string err = std::strerror(errno);
    ::unlink(temp.c_str());
    return "cannot replace " + path + ": " + err;
  }
  // The rename is an entry in the directory and may be lost in a crash until that is flushed.
  SyncDirectory(ParentDirectory(path));
  return {};
}

std::uint64_t Digest(std::string_view bytes) {
  std::uint64_t h = 14695981039346656037ull;
  // Unsigned, so that bytes above 127 are not sign-extended. A changed constant or order of steps
  // would make existing journals fail their check.
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace engine::files
