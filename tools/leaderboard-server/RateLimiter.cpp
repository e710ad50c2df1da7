/*
 * Allow refills an address's bucket lazily, from the time since its last request, under one mutex;
 * the sweep it calls first relies on that lock.
 */
#include "RateLimiter.h"

#include <algorithm>

namespace leaderboard {

bool RateLimiter::Allow(const std::string& address, Clock::time_point now) {
  if (burst_ <= 0) return true;
  std::lock_guard lock(mutex_);
  ForgetFullBuckets(now);
  auto [it, added] = buckets_.try_emplace(address, Bucket{burst_, now});
  Bucket& bucket = it->second;
  const double elapsed = std::chrono::duration<double>(now - bucket.updated).count();
  bucket.tokens = std::min(burst_, bucket.tokens + std::max(0.0, elapsed) * perSecond_);
  bucket.updated = now;
  if (bucket.tokens < 1) return false;
  bucket.tokens -= 1;
  return true;
}

void RateLimiter::ForgetFullBuckets(Clock::time_point now) {
  if (now - lastSweep_ < std::chrono::seconds(10)) return;
  lastSweep_ = now;
  // Dropping a bucket that would be full by now changes no answer, since a returning address
  // starts with burst_ tokens anyway.
  std::erase_if(buckets_, [&](const auto& item) {
    const double elapsed = std::chrono::duration<double>(now - item.second.updated).count();
    return item.second.tokens + elapsed * perSecond_ >= burst_;
  });
}

}  // namespace leaderboard
