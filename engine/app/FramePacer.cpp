#include "engine/app/FramePacer.h"

namespace engine::app {

double FramePacer::NextFrame(double now, int targetFrameRate, int displayRate) {
  int rate = targetFrameRate > 0 ? targetFrameRate : (displayRate > 0 ? displayRate : 60);
  double period = 1.0 / rate;
  due_ = due_ < 0 ? now + period : due_ + period;
  if (due_ < now) due_ = now;  // behind by a whole frame: start again from here
  return due_;
}

}  // namespace engine::app
