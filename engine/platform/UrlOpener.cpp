#include "engine/platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

bool DesktopUrlOpener::Open(const std::string& url) {
  if (url.empty() || url.front() == '-') {  // never let an address pass as an option
    LogError("not an address to open: " + url);
    return false;
  }
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    LogError("cannot start xdg-open for " + url);
    return false;
  }
  // The handler detaches on its own; reap it without blocking the frame for long.
  int status = 0;
  waitpid(pid, &status, WNOHANG);
  return true;
}

}  // namespace engine
