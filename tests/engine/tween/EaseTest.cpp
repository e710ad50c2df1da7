/*
 * Checks the easing curves as functions from progress to eased value: their ends, some known
 * midpoints, smoothness and overshoot.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace engine::tween {
namespace {

// The tests that loop over curves see only those listed here, so a new curve has to be added.
const Ease kAll[] = {Ease::Linear,   Ease::InSine,  Ease::OutSine,    Ease::InOutSine, Ease::InQuad,
                     Ease::OutQuad,  Ease::InOutQuad, Ease::InCubic,  Ease::OutCubic,  Ease::InOutCubic,
                     Ease::InBack,   Ease::OutBack, Ease::InOutBack,  Ease::OutBounce};

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
  for (Ease e : kAll) {
    EXPECT_NEAR(Evaluate(e, 0), 0, 1e-6) << static_cast<int>(e);
    // Compared exactly, because a tween has to land on its end value.
    EXPECT_EQ(Evaluate(e, 1), 1) << static_cast<int>(e);
    EXPECT_EQ(Evaluate(e, 1.5f), 1) << "progress past the end is clamped";
  }
}

TEST(EaseTest, DefaultIsOutQuad) {
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
  // 1 - (1 - 0.5)² = 0.75, against 0.5² = 0.25 for the ease-in.
  EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::InOutQuad, 0.5f), 0.5f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.3f), 0.3f);
}

TEST(EaseTest, CurvesAreContinuousAcrossTheirPieces) {
  for (Ease e : kAll)
    for (float t = 0; t < 1; t += 0.001f)
      EXPECT_NEAR(Evaluate(e, t), Evaluate(e, t + 0.001f), 0.02f) << static_cast<int>(e) << " at " << t;
}

TEST(EaseTest, BackOvershoots) {
  float highest = 0;
  for (float t = 0; t <= 1; t += 0.01f) highest = std::max(highest, Evaluate(Ease::OutBack, t));
  EXPECT_GT(highest, 1.05f);
}

}  // namespace
}  // namespace engine::tween
