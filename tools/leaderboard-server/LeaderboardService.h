#pragma once
// The leaderboard's protocol, apart from any socket: the four requests the game sends (add,
// delete, the whole list, one player's entry) with their codes in the path, and a health check.
// Replies are the plain texts the game parses: "OK", or entries as "name|score|..." lines.
#include <cstdint>
#include <functional>
#include <string>

#include "RateLimiter.h"
#include "ScoreStore.h"

namespace leaderboard {

struct ServiceOptions {
  std::string privateCode;  // add and delete (and read)
  std::string publicCode;   // read
  int tierLimit = 1000;     // entries listed per coin tier
  double burst = 60;        // requests per address at once (0: no limit)
  double perSecond = 20;    // then this many a second
};

struct Request {
  std::string method;  // "GET", "HEAD", ...
  std::string target;  // the raw request target, still percent-encoded
  std::string remote;  // the client's address
};

struct Reply {
  int status = 200;
  std::string body;
  std::string operation;  // for the access log: "add", "delete", "list", "get", "health", ...
};

class LeaderboardService {
 public:
  using Now = std::function<std::int64_t()>;  // seconds since the Unix epoch

  LeaderboardService(ScoreStore& store, ServiceOptions options, Now now = nullptr);

  Reply Handle(const Request& request);

 private:
  Reply Add(const std::string& name, const std::string& score);
  Reply Delete(const std::string& name);
  Reply List();
  Reply Get(const std::string& name);

  ScoreStore& store_;
  ServiceOptions options_;
  RateLimiter limiter_;
  Now now_;
};

}  // namespace leaderboard
