/*
 * Installs a device or virtual clock, wrapped in a ShiftedClock.
 */
#include "engine/app/RunClock.h"

namespace engine::app {

void UseRunClock(Context& ctx, bool virtualTime, std::optional<DateTime> start) {
  if (!virtualTime) {
    ctx.SetClock(std::make_unique<ShiftedClock>(std::make_unique<SystemClock>(), start));
    return;
  }
  // Without a start, the device's current time is used, read just once.
  DateTime from = start.value_or(SystemClock().Now());
  from.kind = DateTimeKind::Local;
  ctx.SetClock(std::make_unique<ShiftedClock>(std::make_unique<VirtualClock>(ctx.GetTime(), from)));
}

}  // namespace engine::app
