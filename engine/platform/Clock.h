#pragma once
// The device's local date and time, injectable so tests can set it.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/platform/DateTime.h"

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // Local time, kind Local.
  virtual DateTime Now() const = 0;
};

class SystemClock final : public Clock {
 public:
  DateTime Now() const override;
};

// A clock that can be moved, so that tests and testers walk days in seconds.
class AdjustableClock : public Clock {
 public:
  // Moves the reading forward (negative: back).
  virtual void Advance(double seconds) = 0;
};

class ManualClock final : public AdjustableClock {
 public:
  explicit ManualClock(DateTime now) : now_(now) {}
  DateTime Now() const override { return now_; }
  void Set(DateTime now) { now_ = now; }
  void Advance(double seconds) override { now_ = now_.AddSeconds(seconds); }

 private:
  DateTime now_;
};

// Another clock's reading moved by an offset: it runs as that clock runs, from `start` on when a
// start is given.
class ShiftedClock final : public AdjustableClock {
 public:
  explicit ShiftedClock(std::unique_ptr<Clock> base, std::optional<DateTime> start = std::nullopt);
  DateTime Now() const override;
  void Advance(double seconds) override;

 private:
  std::unique_ptr<Clock> base_;
  std::int64_t offsetTicks_ = 0;
};

}  // namespace engine
