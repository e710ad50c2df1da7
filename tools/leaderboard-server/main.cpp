// quorvella-leaderboard: the leaderboard service the game speaks to, over SQLite or PostgreSQL.
#include <httplib.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <thread>

#include "AccessLog.h"
#include "GameSettings.h"
#include "LeaderboardService.h"
#include "ServerSettings.h"

namespace {
using namespace leaderboard;

constexpr std::size_t kMaxBody = 1024;  // requests are GETs: a body is never needed

std::unique_ptr<httplib::Server> MakeServer(const ServerSettings& settings) {
  if (settings.certificate.empty()) return std::make_unique<httplib::Server>();
  auto server = std::make_unique<httplib::SSLServer>(settings.certificate.c_str(), settings.privateKey.c_str());
  if (!server->is_valid()) return nullptr;
  return server;
}

void Route(httplib::Server& server, LeaderboardService& service, int threads) {
  server.new_task_queue = [threads] { return new httplib::ThreadPool(std::size_t(threads)); };
  server.set_payload_max_length(kMaxBody);
  server.set_tcp_nodelay(true);  // small replies go out at once, not after a delayed ack
  server.set_read_timeout(5, 0);
  server.set_write_timeout(5, 0);
  server.set_keep_alive_timeout(2);  // a stop waits at most this long for idle clients
  auto handle = [&service](const httplib::Request& req, httplib::Response& res) {
    const auto start = std::chrono::steady_clock::now();
    Request request{req.method, req.target, req.remote_addr};
    Reply reply = service.Handle(request);
    res.status = reply.status;
    if (reply.status == 429) res.set_header("Retry-After", "1");
    res.set_content(reply.body, "text/plain; charset=utf-8");
    LogAccess(request, reply, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  };
  // Every path: the service routes (".*" would miss a decoded line break).
  const std::string any = R"([\s\S]*)";
  server.Get(any, handle);  // and HEAD
  server.Post(any, handle);  // refused by the service with the reason
  server.Put(any, handle);
  server.Delete(any, handle);
}

// SIGTERM and SIGINT stop the listener; requests in flight finish before the process ends.
std::thread WatchSignals(httplib::Server& server, sigset_t signals) {
  return std::thread([&server, signals] {
    int received = 0;
    sigwait(&signals, &received);
    LogEvent("stopping", received == SIGTERM ? "SIGTERM" : "SIGINT");
    server.stop();
  });
}

int Serve(const ServerSettings& settings) {
  std::unique_ptr<ScoreStore> store;
  try {
    store = OpenStore(settings.database);
  } catch (const StoreError& error) {
    LogEvent("error", error.what());
    return 1;
  }
  LeaderboardService service(*store, settings.service);
  auto server = MakeServer(settings);
  if (!server) {
    LogEvent("error", "cannot load the certificate or the private key");
    return 1;
  }
  Route(*server, service, settings.threads);
  int port = settings.port;
  if (port == 0) port = server->bind_to_any_port(settings.listen.c_str());
  else if (!server->bind_to_port(settings.listen.c_str(), port)) port = -1;
  if (port <= 0) {
    LogEvent("error", "cannot listen on " + settings.listen + ":" + std::to_string(settings.port));
    return 1;
  }
  const std::string scheme = settings.certificate.empty() ? "http" : "https";
  // The first line on standard output says where to send requests (scripts read it).
  std::cout << scheme << "://" << settings.listen << ":" << port << "/lb/" << std::endl;
  LogEvent("listening", scheme + "://" + settings.listen + ":" + std::to_string(port) + "/");

  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // before any thread starts, so all inherit it
  std::thread watcher = WatchSignals(*server, signals);
  const bool ok = server->listen_after_bind();
  if (!ok) {
    LogEvent("error", "the listener failed");
    pthread_kill(watcher.native_handle(), SIGTERM);
  }
  watcher.join();
  LogEvent("stopped");
  return ok ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  if (!arguments.empty() && arguments[0] == "write-game-settings") return WriteGameSettings(arguments);
  SettingsResult read = ReadSettings(arguments);
  if (read.help) {
    std::cout << HelpText();
    return 0;
  }
  if (!read.settings) {
    std::cerr << "quorvella-leaderboard: " << read.error << "\n";
    return 2;
  }
  return Serve(*read.settings);
}
