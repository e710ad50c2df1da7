/*
 * A small HTTP server on the loopback address for tests that need real network replies. Its thread
 * accepts one connection at a time, reads the request head, picks the reply set for the target or
 * the fallback, and then sends it, holds the connection open unanswered, or hands it to a further
 * thread that sends it slowly. The test's thread and the serving thread share the routes, the
 * fallback and the request list under one mutex. The destructor raises a stop flag that the
 * threads check between short waits.
 */
#include "LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <stdexcept>

namespace testing_http {
namespace {

// Returns an open socket that the caller must close, and puts its port number in the argument.
int BoundSocket(int& port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("socket failed");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 asks the system for a free port, so servers in parallel tests don't collide. The number
  // chosen is read back after the bind.
  addr.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) throw std::runtime_error("bind failed");
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  port = ntohs(addr.sin_port);
  return fd;
}

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

// Reads up to the end of the request head, waiting at most two seconds.
std::string ReadHead(int fd) {
  std::string head;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  char buf[1024];
  // The size limit ends the reading of a head that never finishes.
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
    pollfd p{fd, POLLIN, 0};
    // Waiting in steps of 100 ms brings the loop back to the deadline even when the client sends
    // nothing.
    if (std::chrono::steady_clock::now() > deadline || ::poll(&p, 1, 100) < 0) break;
    if (!(p.revents & POLLIN)) continue;
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    // A closed or failed connection ends the read, and the caller gets whatever came before.
    if (n <= 0) break;
    head.append(buf, static_cast<std::size_t>(n));
  }
  return head;
}

}  // namespace

LocalHttpServer::LocalHttpServer() {
  listenFd_ = BoundSocket(port_);
  // Listening starts before the thread does, so a client may connect as soon as the constructor
  // returns and waits in the queue until it is accepted.
  if (::listen(listenFd_, 16) != 0) throw std::runtime_error("listen failed");
  thread_ = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer() {
  // The order matters: the serving thread is the one that adds slow senders and held connections,
  // so it must have ended before those lists are walked.
  stop_ = true;
  thread_.join();
  for (std::thread& drip : drips_) drip.join();
  for (int fd : hanging_) ::close(fd);
  ::close(listenFd_);
}

std::string LocalHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LocalHttpServer::Route(const std::string& target, Reply reply) {
  std::lock_guard lock(mutex_);
  routes_[target] = std::move(reply);
}

void LocalHttpServer::RouteAll(Reply reply) {
  std::lock_guard lock(mutex_);
  fallback_ = std::move(reply);
}

std::vector<std::string> LocalHttpServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void LocalHttpServer::Serve() {
  while (!stop_) {
    pollfd p{listenFd_, POLLIN, 0};
    // The 20 ms limit lets the loop notice the stop flag soon, even when nobody connects.
    if (::poll(&p, 1, 20) <= 0 || !(p.revents & POLLIN)) continue;
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) Handle(fd);
  }
}

void LocalHttpServer::Handle(int fd) {
  const std::string head = ReadHead(fd);
  // "GET /target HTTP/1.1"
  const std::size_t a = head.find(' ');
  const std::size_t b = a == std::string::npos ? a : head.find(' ', a + 1);
  // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so two characters are taken from position 4:
  // "/a". A head without two spaces gives an empty target.
  const std::string target = b == std::string::npos ? "" : head.substr(a + 1, b - a - 1);
  Reply reply;
  {
    std::lock_guard lock(mutex_);
    // The fallback is taken first, and a route for the exact target then replaces it.
    reply = fallback_;
    // Recorded before the reply goes out, so a client that has its answer can already find its
    // request in the list.
    requests_.push_back(target);
    if (auto it = routes_.find(target); it != routes_.end()) reply = it->second;
    if (reply.hang) {
      // The connection stays open without an answer until the destructor closes it, which lets a
      // client's timeout run out.
      hanging_.push_back(fd);
      return;
    }
  }
  std::string response = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) +
                         "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
                         std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n" + reply.body;
  if (reply.drip) {
    // The thread holds its own copy of the response, because this call returns long before the
    // sending is done.
    drips_.emplace_back([this, fd, response] {
      for (std::size_t sent = 0; sent < response.size() && !stop_; ++sent) {
        // With MSG_NOSIGNAL a client that has gone away gives an error here instead of a signal
        // that would end the process.
        if (::send(fd, response.data() + sent, 1, MSG_NOSIGNAL) <= 0) break;
        // Twenty waits of 50 ms make one second a byte, split up so that the stop flag is seen
        // within about 50 ms.
        for (int tick = 0; tick < 20 && !stop_; ++tick) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      ::close(fd);
    });
    return;
  }
  for (std::size_t sent = 0; sent < response.size();) {
    ssize_t n = ::send(fd, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    // A send may take just a part of the data, so the loop goes on from where it stopped.
    sent += static_cast<std::size_t>(n);
  }
  ::close(fd);
}

int ClosedPort() {
  int port = 0;
  int fd = BoundSocket(port);
  ::close(fd);
  // The system picked this port as free and it is closed again, so a connection to it is refused
  // unless another program takes it meanwhile.
  return port;
}

}  // namespace testing_http
