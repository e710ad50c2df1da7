#pragma once
// The wall clock of a run, movable by the automation layer. Headless, it is a start moment plus
// the run's unscaled virtual time, so that the same inputs read the same times; windowed, it is
// the device's clock. Either starts at `start` when one is given.
#include <optional>

#include "engine/core/Context.h"
#include "engine/platform/Clock.h"

namespace engine::app {

class VirtualClock final : public Clock {
 public:
  VirtualClock(const Time& time, DateTime start) : time_(time), start_(start) {}
  DateTime Now() const override { return start_.AddSeconds(time_.UnscaledNow()); }

 private:
  const Time& time_;
  DateTime start_;
};

void UseRunClock(Context& ctx, bool virtualTime, std::optional<DateTime> start);

}  // namespace engine::app
