// The robot player's turns with the leaderboard at a server that misbehaves, through the real
// binary with 256 open files allowed: whatever the server does, every save is written, the
// player's file holds the final coins, and the game never has more connections open than its
// bound of web requests. The turn rate of each run is printed beside that of a run without a
// leaderboard.
//
// QUORVELLA_MISBEHAVING_TURNS sets the turns of each run (default 100; 2000 for the long run).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "LocalHttpServer.h"
#include "engine/data/RecordCodec.h"
#include "game/core/Records.h"

namespace {

// The first error line that is not the daily reward's own account of its rows (which the
// game logs at error level on every start); empty when there is none.
std::string UnexpectedError(const std::string& errors) {
  std::size_t start = 0;
  while (start < errors.size()) {
    std::size_t end = errors.find('\n', start);
    if (end == std::string::npos) end = errors.size();
    const std::string line = errors.substr(start, end - start);
    const bool dailyRows = line.rfind("[error] finish reward ", 0) == 0 || line.rfind("[error] i ", 0) == 0;
    if (line.rfind("[error]", 0) == 0 && !dailyRows) return line;
    start = end + 1;
  }
  return "";
}
namespace fs = std::filesystem;
using Json = nlohmann::json;
using testing_http::LocalHttpServer;

constexpr std::size_t kBound = 8;  // webMaxRequests' default
constexpr rlim_t kOpenFiles = 256;

int Turns() {
  const char* text = std::getenv("QUORVELLA_MISBEHAVING_TURNS");
  return text ? std::atoi(text) : 100;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// Inodes of the TCP sockets of this network namespace, from the kernel's tables.
std::set<std::string> TcpInodes(pid_t pid) {
  std::set<std::string> inodes;
  for (const char* table : {"tcp", "tcp6"}) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/net/" + table);
    std::string line;
    std::getline(in, line);  // the heading
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      std::string field;
      for (int i = 0; i < 10 && fields >> field; ++i) {
      }
      inodes.insert(field);  // the tenth field
    }
  }
  return inodes;
}

// How many of the process's open files are TCP sockets.
std::size_t OpenTcpSockets(pid_t pid) {
  const std::set<std::string> tcp = TcpInodes(pid);
  std::size_t count = 0;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
    std::error_code gone;
    const std::string target = fs::read_symlink(entry.path(), gone).string();
    if (target.rfind("socket:[", 0) == 0 && tcp.count(target.substr(8, target.size() - 9))) ++count;
  }
  return count;
}

struct RunResult {
  int exitCode = -1;
  Json summary;
  std::string errors;  // standard error
  std::size_t mostSockets = 0;
  double turnsPerSecond = 0;
  fs::path dataDirectory;
};

// Plays the turns in a child process and watches its sockets while it runs.
RunResult Autoplay(const std::string& leaderboardUrl, const fs::path& dir) {
  RunResult run;
  run.dataDirectory = dir / "data";
  fs::create_directories(run.dataDirectory);
  const std::string binary = std::string(QUORVELLA_BINARY_DIR) + "/app/quorvella";
  const std::string turns = std::to_string(Turns());
  const std::string out = (dir / "out.json").string(), err = (dir / "err.txt").string();
  // Everything the child needs is made before the fork: other threads run here.
  std::vector<std::string> environment = {
      "QUORVELLA_LEADERBOARD_URL=" + leaderboardUrl, "QUORVELLA_LEADERBOARD_PRIVATE_CODE=privcode",
      "QUORVELLA_LEADERBOARD_PUBLIC_CODE=pubcode", "QUORVELLA_INTERNET_CHECK_URL=http://127.0.0.1:9/",
      "XDG_CONFIG_HOME=" + dir.string()};
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("QUORVELLA_", 0) != 0 && std::string(*e).rfind("XDG_CONFIG_HOME=", 0) != 0)
      environment.push_back(*e);
  const std::vector<std::string> args = {binary, "--headless", "--autoplay", turns, "--seed", "7", "--data-dir",
                                         run.dataDirectory.string()};
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const pid_t pid = ::fork();
  if (pid == 0) {
    rlimit limit{kOpenFiles, kOpenFiles};
    ::setrlimit(RLIMIT_NOFILE, &limit);
    ::dup2(outFd, 1);
    ::dup2(errFd, 2);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(outFd);
  ::close(errFd);
  std::atomic<bool> done{false};
  std::thread watch([&] {
    while (!done) {
      run.mostSockets = std::max(run.mostSockets, OpenTcpSockets(pid));
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  int status = 0;
  ::waitpid(pid, &status, 0);
  done = true;
  watch.join();
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.errors = ReadFile(err);
  run.summary = Json::parse(ReadFile(out), nullptr, false);
  if (run.summary.is_object() && run.summary.value("wallSeconds", 0.0) > 0)
    run.turnsPerSecond = run.summary.value("turns", 0) / run.summary["wallSeconds"].get<double>();
  return run;
}

struct Misbehaviour {
  const char* name;
  LocalHttpServer::Reply reply;
};

TEST(MisbehavingServer, EverySaveIsWrittenAndConnectionsStayWithinTheBound) {
  const fs::path root = fs::temp_directory_path() / ("quorvella-misbehaving-" + std::to_string(::getpid()));
  fs::remove_all(root);
  const RunResult quiet = Autoplay("", root / "none");
  ASSERT_EQ(quiet.exitCode, 0) << quiet.errors;
  std::printf("no leaderboard: %.1f turns/s\n", quiet.turnsPerSecond);
  std::fflush(stdout);

  const Misbehaviour cases[] = {
      {"never answers", {200, "", true}},
      {"a byte a second", {200, "Ann|5|0||date\n", false, true}},
      {"500", {500, "Internal Server Error", false}},
      {"garbage", {200, "\xff\xfe|||\x01\x02\n||\n|-+5|1e9\r\n" + std::string(3000, '|'), false}},
      {"an empty body", {200, "", false}},
      {"50 MB", {200, std::string(50u << 20, 'x'), false}},
  };
  for (const Misbehaviour& c : cases) {
    SCOPED_TRACE(c.name);
    LocalHttpServer server;
    server.RouteAll(c.reply);
    const RunResult run = Autoplay(server.Url("/lb/"), root / c.name);
    std::printf("%s: %.1f turns/s (%.0f%% of no leaderboard), %zu requests, at most %zu connections open\n", c.name,
                run.turnsPerSecond, 100 * run.turnsPerSecond / quiet.turnsPerSecond, server.Requests().size(),
                run.mostSockets);
    std::fflush(stdout);
    ASSERT_EQ(run.exitCode, 0) << run.errors.substr(0, 2000);
    ASSERT_TRUE(run.summary.is_object());
    EXPECT_EQ(run.summary["turns"], Turns());
    EXPECT_EQ(run.summary["booksBalanced"], true);
    EXPECT_FALSE(server.Requests().empty()) << "the leaderboard was asked";
    EXPECT_LE(run.mostSockets, kBound);
    EXPECT_EQ(UnexpectedError(run.errors), "") << run.errors.substr(0, 2000);
    EXPECT_EQ(run.errors.find("privcode"), std::string::npos);
    EXPECT_EQ(run.errors.find("pubcode"), std::string::npos);
    PlayerData saved;
    const std::string bytes = ReadFile(run.dataDirectory / "Data" / "PlayerData.dat");
    ASSERT_EQ(engine::data::Deserialize(bytes, saved), "");
    EXPECT_EQ(saved.coins, run.summary["coinsAfter"].get<long long>()) << "the file holds the final coins";
  }
  fs::remove_all(root);
}

}  // namespace
