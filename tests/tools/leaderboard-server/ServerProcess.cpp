/*
 * Runs the server binary as a child process and talks to it over HTTP. The constructor forks,
 * sends the child's stderr to a temporary file and its stdout to a pipe, and blocks until the
 * first line arrives with the address. Stop ends and reaps the child, and the destructor calls it
 * as well. Log reads the file afresh at each call.
 */
#include "ServerProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <httplib.h>

namespace testing_leaderboard {

const char* const kPrivateCode = "pr1vate-MARKER-7c1e";
const char* const kPublicCode = "publ1c-MARKER-93fa";

namespace {
std::string Binary() { return std::string(QUORVELLA_BINARY_DIR) + "/tools/leaderboard-server/quorvella-leaderboard"; }
}  // namespace

ServerProcess::ServerProcess(const std::string& database, const std::vector<std::string>& extra) {
  std::string pattern = (std::filesystem::temp_directory_path() / "leaderboard-log-XXXXXX").string();
  const int logFd = mkstemp(pattern.data());
  if (logFd < 0) throw std::runtime_error("mkstemp failed");
  logPath_ = pattern;
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe failed");
  // Port 0 lets the system choose a free port; the real one is known only from the printed line.
  std::vector<std::string> args = {Binary(), "--database", database, "--port", "0"};
  args.insert(args.end(), extra.begin(), extra.end());
  pid_ = fork();
  if (pid_ == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(logFd, STDERR_FILENO);
    close(out[0]);
    setenv("XDG_CONFIG_HOME", "/nonexistent", 1);  // no settings file: the environment says it all
    setenv("QUORVELLA_LEADERBOARD_PRIVATE_CODE", kPrivateCode, 1);
    setenv("QUORVELLA_LEADERBOARD_PUBLIC_CODE", kPublicCode, 1);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and buffers copied from the
    // test process; the parent then sees the pipe close without a line and throws.
    _exit(127);
  }
  // The parent's copy of the write end must go, or a child that dies early would leave the read
  // below waiting forever.
  close(out[1]);
  close(logFd);
  // The first line names the address it listens on.
  std::string line;
  char c;
  while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
  close(out[0]);
  const auto colon = line.rfind(':');
  if (line.empty() || colon == std::string::npos) throw std::runtime_error("server did not start: " + Log());
  port_ = std::atoi(line.c_str() + colon + 1);
  baseUrl_ = line;
}

ServerProcess::~ServerProcess() { Stop(); }

int ServerProcess::Stop() {
  // Makes a second call harmless. A pid of -1 must never reach kill, where it stands for every
  // process the caller may signal.
  if (pid_ <= 0) return -1;
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ServerProcess::Log() const {
  std::ifstream in(logPath_);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

HttpReply Get(int port, const std::string& target) {
  httplib::Client client("127.0.0.1", port);
  client.set_connection_timeout(5);
  client.set_read_timeout(5);
  auto result = client.Get(target);
  if (!result) return {};
  return {result->status, result->body};
}

}  // namespace testing_leaderboard
