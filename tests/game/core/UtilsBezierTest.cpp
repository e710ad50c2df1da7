#include <gtest/gtest.h>

#include "game/core/Utils.h"

namespace {
using Common::Utils;
using engine::Vec3;

const Vec3 p0{1.25f, -3.0f, 7.5f}, p1{-2.0f, 4.5f, 0.25f}, p2{6.0f, 1.0f, -8.0f}, p3{0.5f, 9.0f, 2.0f};

TEST(ApplyBezierCurve, StartsAtTheFirstPointAndEndsAtTheLast) {
  EXPECT_EQ(Utils::ApplyBezierCurve(p0, p1, p2, p3, 0.0f), p0);
  EXPECT_EQ(Utils::ApplyBezierCurve(p0, p1, p2, p3, 1.0f), p3);
}

TEST(ApplyBezierCurve, HalfwayIsTheWeightedMeanOfThePoints) {
  const Vec3 expected = (p0 + 3.0f * p1 + 3.0f * p2 + p3) / 8.0f;
  const Vec3 got = Utils::ApplyBezierCurve(p0, p1, p2, p3, 0.5f);
  EXPECT_EQ(got, expected);  // every weight is a power of two: exact in single precision
}

// Evenly spaced control points make the curve the straight line 3t; t is not clamped.
TEST(ApplyBezierCurve, ExtrapolatesOutsideZeroToOne) {
  const Vec3 a{0, 0, 0}, b{1, -1, 2}, c{2, -2, 4}, d{3, -3, 6};
  for (float t : {-1.0f, 0.25f, 2.0f}) EXPECT_EQ(Utils::ApplyBezierCurve(a, b, c, d, t), (Vec3{3 * t, -3 * t, 6 * t})) << t;
}

}  // namespace
