/*
 * Writes the server's log as JSON, one object to a line, on standard error. Both public functions
 * build an object and pass it to Write, which turns it into text first and takes the shared mutex
 * only for the output, so lines from different threads do not mix.
 */
#include "AccessLog.h"

#include <chrono>
#include <cstdio>
#include <mutex>
#include <nlohmann/json.hpp>

namespace leaderboard {
namespace {
std::mutex gMutex;

double Now() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void Write(const nlohmann::json& line) {
  // Client text may hold bytes that are not UTF-8, on which dump would throw by default; the
  // replace handler substitutes them.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::lock_guard lock(gMutex);
  std::fputs(text.c_str(), stderr);
}
}  // namespace

void LogAccess(const Request& request, const Reply& reply, double milliseconds) {
  Write({{"time", Now()},
         {"remote", request.remote},
         {"method", request.method},
         {"operation", reply.operation},
         {"status", reply.status},
         {"ms", milliseconds}});
}

void LogEvent(const std::string& event, const std::string& detail) {
  nlohmann::json line{{"time", Now()}, {"event", event}};
  if (!detail.empty()) line["detail"] = detail;
  Write(line);
}

}  // namespace leaderboard
