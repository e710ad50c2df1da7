#include "engine/app/Letterbox.h"

#include <gtest/gtest.h>

namespace engine::app {
namespace {

// Windows from 4:3 to the widest are the screen; narrower ones show a 4:3 screen between bars.
TEST(LetterboxTest, TheScreenIsTheWindowDownTo4To3AndLetterboxedWhenNarrower) {
  struct Case {
    int width, height, screenHeight, bar;
  } cases[] = {{1024, 768, 768, 0}, {2560, 1080, 1080, 0}, {1080, 2340, 810, 765}, {768, 1024, 576, 224}, {1366, 1024, 1024, 0}, {1000, 1000, 750, 125}};
  for (const Case& c : cases) {
    Screen screen;
    FitScreenToWindow(screen, c.width, c.height);
    EXPECT_EQ(screen.width, c.width);
    EXPECT_EQ(screen.height, c.screenHeight) << c.width << "x" << c.height;
    EXPECT_EQ(screen.originY, c.bar) << c.width << "x" << c.height;
  }
}

}  // namespace
}  // namespace engine::app
