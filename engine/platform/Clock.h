#pragma once
// The device's local date and time, injectable so tests can set it.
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

class ManualClock final : public Clock {
 public:
  explicit ManualClock(DateTime now) : now_(now) {}
  DateTime Now() const override { return now_; }
  void Set(DateTime now) { now_ = now; }
  void Advance(double seconds) { now_ = now_.AddSeconds(seconds); }

 private:
  DateTime now_;
};

}  // namespace engine
