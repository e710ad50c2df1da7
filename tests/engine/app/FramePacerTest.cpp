/*
 * Checks frame scheduling and window fitting as plain arithmetic: times are passed in as numbers,
 * so no clock or window is needed. A pacer carries its schedule from one NextFrame call to the
 * next, so the order of calls within a test matters.
 */
#include "engine/app/FramePacer.h"

#include <gtest/gtest.h>

#include "engine/app/Window.h"

namespace engine::app {
namespace {

TEST(FramePacerTest, FramesAreDueAtTheTargetRateOrTheDisplaysRate) {
  struct Case {
    int target, display;
    double period;
  } cases[] = {{60, 144, 1 / 60.0}, {30, 60, 1 / 30.0}, {-1, 144, 1 / 144.0}, {-1, 0, 1 / 60.0}, {0, 75, 1 / 75.0}};
  // A target of 0 or below falls back to the display's rate, and a display rate of 0 falls back to
  // 60.
  for (const Case& c : cases) {
    FramePacer pacer;
    double due = pacer.NextFrame(10, c.target, c.display);
    EXPECT_NEAR(due, 10 + c.period, 1e-9) << c.target;
    // On time: the schedule keeps its own beat, not the moment the frame ended.
    EXPECT_NEAR(pacer.NextFrame(due + c.period * 0.3, c.target, c.display), 10 + 2 * c.period, 1e-9);
  }
}

TEST(FramePacerTest, ALateFrameMovesTheScheduleInsteadOfRushingToCatchUp) {
  FramePacer pacer;
  double due = pacer.NextFrame(0, 50, 60);  // 0.02
  EXPECT_NEAR(due, 0.02, 1e-9);
  // Frame two was due at 0.04, so at 0.5 it is due at once and the next is counted from there.
  double late = pacer.NextFrame(0.5, 50, 60);  // half a second spent in one frame
  EXPECT_NEAR(late, 0.5, 1e-9);
  EXPECT_NEAR(pacer.NextFrame(0.5, 50, 60), 0.52, 1e-9);
}

TEST(FitWindowSizeTest, ShrinksToTheDesktopKeepingTheShapeAndNeverGrows) {
  struct Case {
    WindowSize wanted, usable, expected;
  } cases[] = {
      {{1920, 1080}, {3840, 2160}, {1920, 1080}},
      {{1920, 1080}, {1920, 1080}, {1920, 1080}},
      {{1920, 1080}, {1366, 728}, {1294, 728}},
      {{1920, 1080}, {1280, 1024}, {1280, 720}},
      {{1920, 1080}, {0, 0}, {1920, 1080}},
  };
  // For 1366x728 the height is the tighter fit: 1920 * 728 / 1080 gives 1294.
  for (const Case& c : cases) {
    WindowSize got = FitWindowSize(c.wanted, c.usable);
    EXPECT_EQ(got, c.expected) << c.usable.width << "x" << c.usable.height << " gave " << got.width << "x"
                               << got.height;
  }
}

}  // namespace
}  // namespace engine::app
