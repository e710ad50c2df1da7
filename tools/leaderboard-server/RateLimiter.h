#pragma once
// Requests per client address: a burst, then a steady rate (a token bucket per address).
// Buckets that have refilled are forgotten, so the table stays as small as the set of busy
// clients.
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace leaderboard {

class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  // `burst` requests at once, then `perSecond` a second; a burst of 0 turns the limit off.
  RateLimiter(double burst, double perSecond) : burst_(burst), perSecond_(perSecond) {}

  // True when the request from `address` may go ahead (and is counted).
  bool Allow(const std::string& address, Clock::time_point now = Clock::now());

 private:
  struct Bucket {
    double tokens;
    Clock::time_point updated;
  };
  void ForgetFullBuckets(Clock::time_point now);

  double burst_;
  double perSecond_;
  std::unordered_map<std::string, Bucket> buckets_;
  Clock::time_point lastSweep_{};
  std::mutex mutex_;
};

}  // namespace leaderboard
