// The throw is fair on a seeded run smaller than the long runs of the simulation: every bound
// here follows from the size of the run, wide enough that a fair throw fails one of the checks
// about once in a few hundred runs, narrow enough to catch a die that remembers how it was put
// back by a few points.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/play/SimulationFixture.h"

namespace {

using table_test::Simulate;

constexpr long long kThrows = 3000;
constexpr double kSigmas = 4;        // for each share: a fair die strays this far 6 times in 100000
constexpr double kMinP = 1e-4;       // for each chi-square test

// How far a share of a fair die may stray in kThrows throws.
double ShareBound(double p) { return kSigmas * std::sqrt(p * (1 - p) / kThrows); }

class ThrowFairness : public ::testing::TestWithParam<PullKind> {};

TEST_P(ThrowFairness, EveryDieShowsEveryColourAlikeAndForgetsItsStart) {
  const ThrowReport report = Simulate(kThrows, 1, GetParam());
  for (std::size_t d = 0; d < report.dice.size(); ++d) {
    SCOPED_TRACE("die " + std::to_string(d));
    for (ColorType c : kAllColors)
      EXPECT_NEAR(report.Share(d, c), 1.0 / 6, ShareBound(1.0 / 6)) << ColorTypeName(c);
    EXPECT_GE(report.ColorChiSquare(d).p, kMinP);
    EXPECT_NEAR(report.StartTopShare(d), 1.0 / 6, ShareBound(1.0 / 6));
    EXPECT_GE(report.StartTopChiSquare(d).p, kMinP);
  }
}

TEST_P(ThrowFairness, ThrowsAreReadableAndComeToRestInTime) {
  const ThrowReport report = Simulate(kThrows, 2, GetParam());
  const double limit = ThrowLimits::kMaxUnreadableShare;
  EXPECT_LE(static_cast<double>(report.unreadableThrows) / kThrows, limit + ShareBound(limit));
  EXPECT_EQ(report.notAtRest, 0);
  // A sample median of this size sits within a few hundredths of a second of the true one.
  EXPECT_LE(report.RestPercentile(0.5), ThrowLimits::kMaxMedianRestSeconds);
  EXPECT_LE(report.RestPercentile(0.99), ThrowLimits::kMaxP99RestSeconds);
}

INSTANTIATE_TEST_SUITE_P(Pulls, ThrowFairness, ::testing::Values(PullKind::Instant, PullKind::Drag),
                         [](const auto& info) { return std::string(PullName(info.param)); });

}  // namespace
