#include "engine/platform/Clock.h"

#include <sys/time.h>

#include <ctime>

namespace engine {

DateTime SystemClock::Now() const {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  std::tm local{};
  time_t secs = tv.tv_sec;
  localtime_r(&secs, &local);
  DateTime t = DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                                   local.tm_sec, DateTimeKind::Local);
  t.ticks += std::int64_t(tv.tv_usec) * 10;
  return t;
}

}  // namespace engine
