#pragma once
// One JSON line per request on standard error: when, from where, which operation, the status and
// how long it took. Never the path: it carries the codes.
#include <string>

#include "LeaderboardService.h"

namespace leaderboard {

void LogAccess(const Request& request, const Reply& reply, double milliseconds);
// A line of the server's own (start, stop, failures), as JSON too.
void LogEvent(const std::string& event, const std::string& detail = "");

}  // namespace leaderboard
