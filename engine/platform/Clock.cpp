/*
 * Reads local time from the system, or shifts another clock's reading by a fixed number of ticks
 * that Advance changes.
 */
#include "engine/platform/Clock.h"

#include <sys/time.h>

#include <ctime>
#include <utility>

namespace engine {

DateTime SystemClock::Now() const {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  std::tm local{};
  time_t secs = tv.tv_sec;
  localtime_r(&secs, &local);
  DateTime t = DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                                   local.tm_sec, DateTimeKind::Local);
  // FromCivil got whole seconds only; a microsecond is 10 ticks, so 250000 µs add 2500000.
  t.ticks += std::int64_t(tv.tv_usec) * 10;
  return t;
}

ShiftedClock::ShiftedClock(std::unique_ptr<Clock> base, std::optional<DateTime> start) : base_(std::move(base)) {
  if (start) offsetTicks_ = start->ticks - base_->Now().ticks;
}

DateTime ShiftedClock::Now() const {
  DateTime now = base_->Now();
  now.ticks += offsetTicks_;
  now.kind = DateTimeKind::Local;
  return now;
}

void ShiftedClock::Advance(double seconds) {
  // Treats the offset as a DateTime to reuse AddSeconds' conversion to ticks.
  offsetTicks_ = DateTime{offsetTicks_, DateTimeKind::Local}.AddSeconds(seconds).ticks;
}

}  // namespace engine
