#pragma once
// A small HTTP/1.1 server on 127.0.0.1 (a free port) for tests: it answers GET requests from a
// table of routes on a thread of its own, one connection at a time, and can leave a request
// unanswered or answer it a byte a second (on a thread of that connection's own). It stops when
// destroyed.
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_http {

class LocalHttpServer {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    bool hang = false;  // keep the connection open and never answer
    bool drip = false;  // send the reply one byte a second
  };

  LocalHttpServer();
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  int Port() const { return port_; }
  // "http://127.0.0.1:<port>" + path
  std::string Url(const std::string& path) const;
  // Unknown targets get 404, or the reply given to RouteAll.
  void Route(const std::string& target, Reply reply);
  void RouteAll(Reply reply);
  // Request targets in the order received.
  std::vector<std::string> Requests() const;

 private:
  void Serve();
  void Handle(int fd);

  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::map<std::string, Reply> routes_;
  Reply fallback_{404, "not found", false};
  std::vector<std::string> requests_;
  std::vector<int> hanging_;
  std::vector<std::thread> drips_;
  std::thread thread_;
};

// A port on 127.0.0.1 where nothing listens (bound, then released).
int ClosedPort();

}  // namespace testing_http
