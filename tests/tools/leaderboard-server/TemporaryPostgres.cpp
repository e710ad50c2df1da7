/*
 * Makes a throwaway PostgreSQL cluster and runs it for as long as the object lives. The
 * constructor finds the programs, creates a directory, initialises the cluster and starts it; the
 * first step that fails leaves its message in error_ and ends the work. Nothing is thrown, so
 * callers must look at Error() before using the address.
 */
#include "TemporaryPostgres.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace testing_leaderboard {
namespace {
std::string PostgresBin() {
  // Newest first; initdb stands for the server programs being there, not just the client ones.
  for (const char* version : {"17", "16", "15", "14", "13"}) {
    std::string dir = std::string("/usr/lib/postgresql/") + version + "/bin";
    if (std::filesystem::exists(dir + "/initdb")) return dir;
  }
  return "";
}

int FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port in `address` is still 0, so the system picks a free one, which getsockname reads
  // back.
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t size = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  close(fd);
  return ntohs(address.sin_port);
}
}  // namespace

TemporaryPostgres::TemporaryPostgres() {
  const std::string bin = PostgresBin();
  if (bin.empty()) {
    error_ = "PostgreSQL's server is not installed (scripts/bootstrap installs it)";
    return;
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "leaderboard-pg-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    error_ = "mkdtemp failed";
    return;
  }
  directory_ = pattern;
  // mkdtemp makes the directory for its owner alone, so the postgres user could not enter it
  // otherwise.
  if (geteuid() == 0 && std::system(("chown postgres: " + directory_).c_str()) != 0) {
    error_ = "cannot give " + directory_ + " to the postgres user";
    return;
  }
  const int port = FreePort();
  const std::string data = directory_ + "/data";
  error_ = Run(bin + "/initdb -D " + data + " -U quorvella -A trust --no-sync -E UTF8");
  if (!error_.empty()) return;
  // -w waits until the server takes connections, so the address works once the constructor
  // returns. -l sends the server's output to a file; otherwise it would hold the pipe in Run open
  // and the read there would not end. fsync is off because the data is disposable.
  error_ = Run(bin + "/pg_ctl -D " + data + " -l " + directory_ + "/server.log -w -o \"-p " + std::to_string(port) +
               " -k " + directory_ + " -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=60\" start");
  if (!error_.empty()) return;
  started_ = true;
  address_ = "postgresql://quorvella@127.0.0.1:" + std::to_string(port) + "/postgres";
}

TemporaryPostgres::~TemporaryPostgres() {
  // The server must have stopped before its files are removed.
  if (started_) Run(PostgresBin() + "/pg_ctl -D " + directory_ + "/data -m fast -w stop");
  if (!directory_.empty()) std::filesystem::remove_all(directory_);
}

// Runs `command` (as postgres when root); empty on success, else its output.
std::string TemporaryPostgres::Run(const std::string& command) const {
  // popen captures only stdout, so stderr is joined to it to get the error text.
  const std::string full = (geteuid() == 0 ? "runuser -u postgres -- " : "") + command + " 2>&1";
  FILE* pipe = popen(full.c_str(), "r");
  if (!pipe) return "cannot run " + command;
  std::string output;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  const int status = pclose(pipe);
  return status == 0 ? "" : (output.empty() ? "failed: " + command : output);
}

}  // namespace testing_leaderboard
