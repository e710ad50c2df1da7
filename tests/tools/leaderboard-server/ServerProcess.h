#pragma once
// The real leaderboard server as a child process on a free loopback port, with its codes in the
// environment; its access log is kept in a file for the test to read. Stopped with SIGTERM when
// destroyed.
#include <string>
#include <vector>

namespace testing_leaderboard {

extern const char* const kPrivateCode;
extern const char* const kPublicCode;

class ServerProcess {
 public:
  // `database`: a file path or a postgresql:// address; `extra`: more command-line options.
  explicit ServerProcess(const std::string& database, const std::vector<std::string>& extra = {});
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // The base address the game is given, "http://127.0.0.1:PORT/lb/".
  const std::string& BaseUrl() const { return baseUrl_; }
  int Port() const { return port_; }
  // Sends SIGTERM and waits; the exit status (or -1 when it did not exit normally).
  int Stop();
  std::string Log() const;

 private:
  int pid_ = -1;
  int port_ = 0;
  std::string baseUrl_;
  std::string logPath_;
};

// A GET of "http://127.0.0.1:PORT" + target; the status (0 when no reply) and the body.
struct HttpReply {
  int status = 0;
  std::string body;
};
HttpReply Get(int port, const std::string& target);

}  // namespace testing_leaderboard
