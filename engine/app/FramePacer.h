#pragma once
// When the next frame is due: at the target frame rate, or at the display's rate when the
// target is -1 (vsync usually does the waiting then, but not every driver blocks). A frame that
// comes late moves the schedule instead of rushing the following frames to catch up.
namespace engine::app {

class FramePacer {
 public:
  // `now` in seconds; returns the time the next frame should start.
  double NextFrame(double now, int targetFrameRate, int displayRate);

 private:
  double due_ = -1;
};

}  // namespace engine::app
