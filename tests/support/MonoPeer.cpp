/*
 * Runs shell commands to build a C# source with mcs and to run the result with mono. The
 * constructor compiles once and keeps any failure as text, and each later run starts a new process
 * on the same peer.exe.
 */
#include "MonoPeer.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace testing_mono {
namespace {

// An empty entry, as in "/bin::/usr/bin" or an unset PATH, is tried as a relative path, so it
// looks in the current directory.
bool OnPath(const std::string& tool) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::error_code ec;
    std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / tool;
    if (std::filesystem::is_regular_file(candidate, ec)) return true;
    start = end + 1;
  }
  return false;
}

// Single quotes for the shell (the paths come from the test itself).
std::string Quote(const std::string& s) {
  // A quote inside closes the string, adds an escaped quote and reopens it: a'b becomes 'a'\''b'.
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

PeerRun Shell(const std::string& command) {
  PeerRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) run.out.append(buf, n);
  int status = ::pclose(pipe);
  // A command killed by a signal has no exit code, so it reports -1, as when popen fails.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace

bool MonoPeer::Installed() { return OnPath("mcs") && OnPath("mono"); }

MonoPeer::MonoPeer(const std::string& source, const std::string& dir) : exe_(dir + "/peer.exe") {
  PeerRun built = Shell("mcs -nologo -out:" + Quote(exe_) + " " + Quote(source) + " 2>&1");
  // The prefix keeps error_ non-empty even when mcs printed nothing, which Built() relies on.
  if (built.status != 0) error_ = "mcs failed: " + built.out;
}

PeerRun MonoPeer::Run(const std::vector<std::string>& args) const {
  std::string command = "mono " + Quote(exe_);
  for (const std::string& a : args) command += " " + Quote(a);
  return Shell(command);
}

}  // namespace testing_mono
