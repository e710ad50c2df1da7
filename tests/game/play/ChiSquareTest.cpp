/*
 * Checks the chi-square tail probability and the statistics for equal counts and for independence
 * in a table against known and hand-worked values, including input that leaves nothing to test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/play/ChiSquare.h"

namespace {

TEST(ChiSquare, UpperTailMatchesTheTables) {
  struct Case {
    double x;
    int dof;
    double p;
  };
  const Case cases[] = {{15.0863, 5, 0.01},  {11.0705, 5, 0.05}, {30.5779, 15, 0.01}, {3.84146, 1, 0.05},
                        {4.0, 2, std::exp(-2.0)}, {0.5, 5, 0.992123}, {60.0, 5, 1.21575e-11}};
  // The ratio is compared, not the difference, so 1e-3 stays a relative tolerance even for a p
  // near 1e-11.
  for (const Case& c : cases) EXPECT_NEAR(ChiSquareUpperTail(c.x, c.dof) / c.p, 1, 1e-3) << c.x << " on " << c.dof;
  EXPECT_EQ(ChiSquareUpperTail(0, 5), 1);
  EXPECT_EQ(ChiSquareUpperTail(3, 0), 1);
}

TEST(ChiSquare, UniformCounts) {
  const ChiSquareResult even = UniformChiSquare({100, 100, 100, 100, 100, 100});
  EXPECT_EQ(even.statistic, 0);
  EXPECT_EQ(even.degreesOfFreedom, 5);
  EXPECT_EQ(even.p, 1);
  // The expected count is 60 / 3 = 20, so the statistic is (100 + 0 + 100) / 20 = 10, and with two
  // degrees p is exp(-10 / 2).
  const ChiSquareResult skewed = UniformChiSquare({10, 20, 30});
  EXPECT_DOUBLE_EQ(skewed.statistic, 10);
  EXPECT_EQ(skewed.degreesOfFreedom, 2);
  EXPECT_NEAR(skewed.p, std::exp(-5.0), 1e-9);
  EXPECT_EQ(UniformChiSquare({0, 0, 0}).degreesOfFreedom, 0) << "nothing counted: nothing to test";
}

TEST(ChiSquare, ContingencyLeavesOutEmptyRowsAndColumns) {
  EXPECT_NEAR(ContingencyChiSquare({{10, 20}, {20, 40}}).statistic, 0, 1e-12) << "proportional rows are independent";
  const ChiSquareResult tied = ContingencyChiSquare({{10, 0}, {0, 10}});
  EXPECT_DOUBLE_EQ(tied.statistic, 20);
  EXPECT_EQ(tied.degreesOfFreedom, 1);
  // Without the empty row and column a 2 by 2 table is left: (2 - 1) * (2 - 1) = 1 degree.
  const ChiSquareResult gaps = ContingencyChiSquare({{5, 0, 5}, {0, 0, 0}, {5, 0, 5}});
  EXPECT_NEAR(gaps.statistic, 0, 1e-12);
  EXPECT_EQ(gaps.degreesOfFreedom, 1);
  EXPECT_EQ(ContingencyChiSquare({{3, 4, 5}}).degreesOfFreedom, 0) << "one row tells nothing";
}

}  // namespace
