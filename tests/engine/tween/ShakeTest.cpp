/*
 * Checks the list of offsets that a shake moves through: how many there are, how far they reach,
 * how they turn and how they fade. Seeded generators make each path repeatable.
 */
#include "engine/tween/Shake.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::tween {
namespace {

TEST(ShakePathTest, PointsFollowVibratoAndEndAtZero) {
  struct Case {
    float duration;
    int vibrato;
    std::size_t points;
  } cases[] = {{0.3f, 30, 9}, {1.0f, 10, 10}, {0.1f, 1, 2}, {2.0f, 0, 2}};
  // The count is duration times vibrato, but at least 2: 0.3 s at 30 gives 9, while 0.1 s at 1 is
  // raised to 2.
  for (const Case& c : cases) {
    Random random(3);
    ShakePath path(random, c.duration, Vec3(5), c.vibrato, 90, true);
    ASSERT_EQ(path.Points().size(), c.points) << c.duration << " s at " << c.vibrato;
    EXPECT_EQ(path.Points().back(), Vec3(0));
    EXPECT_EQ(path.At(0), Vec3(0));
    EXPECT_EQ(path.At(1), Vec3(0));
  }
}

TEST(ShakePathTest, OffsetsStayWithinTheStrengthAndFadeOut) {
  Random random(11);
  ShakePath path(random, 1.0f, Vec3(4, 2, 0), 20, 90, true);
  const auto& points = path.Points();
  float previous = 1e9f;
  for (const Vec3& p : points) {
    EXPECT_LE(std::abs(p.x), 4 + 1e-4f);
    EXPECT_LE(std::abs(p.y), 2 + 1e-4f);
    EXPECT_EQ(p.z, 0) << "an axis without strength does not move";
    // Dividing by the strength makes the axes comparable; z is divided by 1 because its strength
    // is 0.
    float size = glm::length(p / Vec3(4, 2, 1));
    EXPECT_LE(size, previous + 1e-4f);
    previous = size;
  }
  EXPECT_NEAR(glm::length(points[0] / Vec3(4, 2, 1)), 1, 1e-4f);
}

TEST(ShakePathTest, NoRandomnessShakesBackAndForthAlongOneLine) {
  Random random(5);
  ShakePath path(random, 1.0f, Vec3(3, 3, 3), 10, 0, false);
  const auto& points = path.Points();
  Vec3 first = glm::normalize(points[0]);
  // The last point is left out because it is zero and can't be normalised.
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    Vec3 d = glm::normalize(points[i]);
    EXPECT_NEAR(std::abs(glm::dot(d, first)), 1, 1e-4f);
    if (i > 0) {
      EXPECT_LT(glm::dot(d, glm::normalize(points[i - 1])), 0) << "each swing goes back";
    }
  }
}

TEST(ShakePathTest, RandomnessBoundsTheTurnFromTheReverseDirection) {
  Random random(8);
  ShakePath path(random, 2.0f, Vec3(1, 1, 0), 25, 30, false);
  const auto& points = path.Points();
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    // Compares each direction with the exact reverse of the one before. A turn of at most 30
    // degrees keeps the cosine at about 0.866 or more.
    float cosine = glm::dot(glm::normalize(points[i]), -glm::normalize(points[i - 1]));
    EXPECT_GE(cosine, std::cos(glm::radians(30.0f)) - 1e-4f);
  }
}

TEST(ShakePathTest, SameSeedSamePath) {
  // Two generators are needed, as building a path draws numbers from the one it is given.
  Random a(42), b(42);
  EXPECT_EQ(ShakePath(a, 0.5f, Vec3(1), 10, 90, true).Points(), ShakePath(b, 0.5f, Vec3(1), 10, 90, true).Points());
}

}  // namespace
}  // namespace engine::tween
