// What a dig gives for each draw, how the gold rate drifts, and how gold is shown and offered.
#include <gtest/gtest.h>

#include <string>

#include "game/rewards/Gold.h"
#include "game/rewards/ProbabilitiesController.h"
#include "game/rewards/TapController.h"
#include "game/rewards/TapView.h"

namespace {

// Grams dug by a draw: soil and "no item" both give none.
int GramsOfDraw(const ProbabilitiesController& sums, const Gold& nugget, int draw) {
  // Index 0 is soil and -1 means no item. Both must return before the lookup, because -1 turned
  // into a size_t would point far outside the values.
  const int index = ProbabilitiesController::IndexOfDraw(sums.cumulativeProbability, draw);
  return index <= 0 ? 0 : nugget.value[std::size_t(index)];
}

TEST(DigTable, EveryDrawDigsSoilOrOneFiveOrTenGrams) {
  const TapController mining;
  const Gold nugget;
  ProbabilitiesController sums;
  // The lookup works on the running sums, so they have to be made before the first draw.
  ASSERT_TRUE(sums.MakeCumulativeProbability(mining.tapProbability));
  for (int draw = 1; draw <= 100; ++draw) {
    const int index = ProbabilitiesController::IndexOfDraw(sums.cumulativeProbability, draw);
    // The sums are 89, 94, 96 and 97, and a draw takes the first one it does not exceed. Draws 98
    // to 100 lie past the last sum and give -1. A hundred digs, one per draw, thus yield 5 x 1 + 2
    // x 5 + 1 x 10 = 25 grams.
    const int expectedIndex = draw <= 89 ? 0 : draw <= 94 ? 1 : draw <= 96 ? 2 : draw == 97 ? 3 : -1;
    EXPECT_EQ(index, expectedIndex) << "draw " << draw;
    const int expectedGrams = draw <= 89 ? 0 : draw <= 94 ? 1 : draw <= 96 ? 5 : draw == 97 ? 10 : 0;
    EXPECT_EQ(GramsOfDraw(sums, nugget, draw), expectedGrams) << "draw " << draw;
  }
}

TEST(GoldRate, ADriftStaysWithinTenToSeventy) {
  // The step is added first and the result then held to the range: 12 - 5 = 7 becomes 10, and 65 +
  // 9 = 74 becomes 70.
  struct Case {
    int rate, step, drifted;
  } cases[] = {{12, -5, 10}, {65, 9, 70},  {30, -10, 20}, {30, 9, 39},  {20, -10, 10}, {11, 0, 11},
               {69, 0, 69},  {10, -1, 10}, {70, 1, 70},   {71, -1, 70}, {40, 3, 43}};
  for (const Case& c : cases)
    EXPECT_EQ(TapController::DriftedRate(c.rate, c.step), c.drifted) << c.rate << " + " << c.step;
}

TEST(GoldLabel, GramsBelowAThousandElseWholeKilograms) {
  // Kilograms are cut off, not rounded, so 1999 grams still show as 1 kg.
  struct Case {
    int grams;
    int amount;
    const char* unit;
  } cases[] = {{0, 0, "g"}, {999, 999, "g"}, {1000, 1, "kg"}, {1999, 1, "kg"}, {2500, 2, "kg"}, {75000, 75, "kg"}};
  for (const Case& c : cases) {
    EXPECT_EQ(TapView::Amount(c.grams), c.amount) << c.grams;
    EXPECT_EQ(TapView::Unit(c.grams), c.unit) << c.grams;
  }
}

TEST(SellMessage, NamesTheAmountItsUnitTheRateAndTheTotal) {
  // The total is worked out from the grams and not from the kilograms shown: 2500 x 30 = 75000,
  // where 2 kg would give only 60000.
  EXPECT_EQ(TapController::SellMessage(2500, 30),
            "SELL 2(kg) OF GOLD ON CURRENT GOLD RATE 30 coins/g. YOU'LL GET A TOTAL OF 75000 COINS");
  EXPECT_EQ(TapController::SellMessage(1500, 40),
            "SELL 1(kg) OF GOLD ON CURRENT GOLD RATE 40 coins/g. YOU'LL GET A TOTAL OF 60000 COINS");
  EXPECT_EQ(TapController::SellMessage(0, 25),
            "SELL 0(g) OF GOLD ON CURRENT GOLD RATE 25 coins/g. YOU'LL GET A TOTAL OF 0 COINS");
  // A total past the 32-bit range stops at its end instead of turning negative.
  EXPECT_EQ(TapController::SellMessage(2147483647, 70),
            "SELL 2147483(kg) OF GOLD ON CURRENT GOLD RATE 70 coins/g. YOU'LL GET A TOTAL OF 2147483647 COINS");
}

// The camera shows no more than a 1920 x 1080 screen's width at size 5.
TEST(TapCamera, NarrowScreensGetSizeFiveAndWiderOnesLess) {
  // Size times width over height may not exceed 5 x 1920 / 1080, about 8.89. A 2560 x 1080 screen
  // reaches that at 3.75, while 1024 x 768 stays below it and keeps 5.
  struct Case {
    int width, height;
    float size;
  } cases[] = {{1920, 1080, 5}, {1024, 768, 5}, {2340, 1080, 5 * 1920.0f / 2340.0f}, {2560, 1080, 3.75f}};
  for (const Case& c : cases)
    EXPECT_NEAR(TapView::OrthographicSizeFor(c.width, c.height), c.size, 1e-5f) << c.width << "x" << c.height;
}

}  // namespace
