/*
 * Checks whether a set of rectangles hides an area completely, through a table of layouts run one
 * after another. Overlaps and overhang do no harm, while the smallest gap must give false.
 */
#include "engine/render/ScreenCover.h"

#include <gtest/gtest.h>

namespace engine::render {
namespace {

TEST(ScreenCoverTest, RectsCoverTheAreaOnlyWhenNoPointOfItIsLeftOut) {
  const Rect area{0, 0, 100, 50};
  struct Case {
    const char* what;
    std::vector<Rect> rects;
    bool covers;
  };
  // In the pixel-apart case the halves span x 0 to 50 and 51 to 100, so a strip one pixel wide
  // stays open. The cross leaves four corners of 20 by 10.
  const Case cases[] = {
      {"nothing", {}, false},
      {"exactly the area", {{0, 0, 100, 50}}, true},
      {"larger than the area", {{-10, -10, 200, 100}}, true},
      {"two halves meeting", {{0, 0, 50, 50}, {50, 0, 50, 50}}, true},
      {"two overlapping halves", {{0, 0, 60, 50}, {40, 0, 60, 50}}, true},
      {"two halves a pixel apart", {{0, 0, 50, 50}, {51, 0, 49, 50}}, false},
      {"a strip short at the top", {{0, 0, 100, 49}}, false},
      {"four quarters", {{0, 0, 50, 25}, {50, 0, 50, 25}, {0, 25, 50, 25}, {50, 25, 50, 25}}, true},
      {"three quarters and a small rect in the fourth", {{0, 0, 50, 25}, {50, 0, 50, 25}, {0, 25, 50, 25}, {60, 30, 10, 10}}, false},
      {"a cross leaving the corners", {{0, 10, 100, 30}, {20, 0, 60, 50}}, false},
      {"a rect of no area", {{0, 0, 0, 50}}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(RectsCover(c.rects, area), c.covers) << c.what;
}

}  // namespace
}  // namespace engine::render
