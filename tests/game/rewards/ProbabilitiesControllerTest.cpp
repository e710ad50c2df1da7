/*
 * Compares the controller's draws and checks with a copy of the context's random generator. The
 * fixture seeds that generator and adds the component; a test that draws takes its copy before the
 * first call and then asks it for the same ranges in the same order, so the expected answers are
 * worked out from the very numbers the controller gets. A final comparison of the two generators
 * shows whether the number of draws matched. The cumulative sums the controller leaves behind are
 * public and are read directly, so a table must be summed before its bands are looked up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/rewards/ProbabilitiesController.h"

namespace {

using Table = std::vector<float>;

class Probabilities : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed seed makes a run repeatable. The tests don't lean on particular numbers from it,
    // because they replay the draws from a copy.
    ctx.GetRandom().Seed(7);
    controller = scene.CreateObject("Probabilities")->AddComponent<ProbabilitiesController>();
  }
  // The index the percent table gives for every draw 1..100.
  std::vector<int> Bands(const Table& table) {
    // The sums must be built first, because the loop below reads them from the controller rather
    // than from the table.
    EXPECT_TRUE(controller->MakeCumulativeProbability(table));
    std::vector<int> bands;
    for (int r = 1; r <= 100; ++r)
      bands.push_back(ProbabilitiesController::IndexOfDraw(controller->cumulativeProbability, r));
    // Draw r sits at element r - 1, which is the layout Fill writes too.
    return bands;
  }
  // `index` for the draws first..last, as a band list does.
  static void Fill(std::vector<int>& bands, int first, int last, int index) {
    // A span of {0, -1} stands for an index without draws: the loop ends before its first step, so
    // element -1 is not touched.
    for (int r = first; r <= last; ++r) bands[std::size_t(r - 1)] = index;
  }

  engine::Context ctx;
  // Made from ctx, so it has to be declared after it.
  engine::Scene& scene = ctx.CreateEmptyScene();
  ProbabilitiesController* controller = nullptr;
};

// A draw belongs to the first sum that is not below it. {25, 0, 25} sums to 25, 25, 50, so draw 25
// gives index 0 and draw 26 gives index 2; the zero entry adds nothing to the sum and gets no
// draw.
TEST_F(Probabilities, PercentTablesSplitTheDrawsOneToAHundredInListOrder) {
  struct Case {
    Table table;
    std::vector<std::pair<int, int>> spans;  // for each index in turn, its first and last draw
  } cases[] = {{{100, 0}, {{1, 100}}},
               {{0, 100}, {{0, -1}, {1, 100}}},
               {{50, 50}, {{1, 50}, {51, 100}}},
               {{89, 5, 2, 1, 0.5f, 0.2f, 0.1f, 0.08f, 0.05f, 0.02f, 0.01f}, {{1, 89}, {90, 94}, {95, 96}, {97, 97}}},
               {{25, 0, 25}, {{1, 25}, {0, -1}, {26, 50}}}};
  for (const Case& c : cases) {
    // Draws outside the listed spans must name no item. The long table's sums end at 97.96, so 98,
    // 99 and 100 stay -1, and its entries after the fourth fall between two whole numbers and have
    // no span.
    std::vector<int> expected(100, -1);
    for (std::size_t i = 0; i < c.spans.size(); ++i) Fill(expected, c.spans[i].first, c.spans[i].second, int(i));
    EXPECT_EQ(Bands(c.table), expected) << "table of " << c.table.size() << " starting " << c.table.front();
  }
}

TEST_F(Probabilities, TheMiningTablesRunningSumsAreSinglePrecisionInOrder) {
  ASSERT_TRUE(controller->MakeCumulativeProbability({89, 5, 2, 1, 0.5f, 0.2f, 0.1f, 0.08f, 0.05f, 0.02f, 0.01f}));
  const Table sums{89, 94, 96, 97, 97.5f, 97.7f, 97.8f, 97.88f, 97.93f, 97.95f, 97.96f};
  ASSERT_EQ(controller->cumulativeProbability.size(), sums.size());
  // Each sum is the float left by adding in order, which the bands depend on.
  float running = 0;
  const Table weights{89, 5, 2, 1, 0.5f, 0.2f, 0.1f, 0.08f, 0.05f, 0.02f, 0.01f};
  for (std::size_t i = 0; i < sums.size(); ++i) {
    // Added in float and in list order, because another order or a double could round to different
    // last bits and fail the exact comparison below.
    running += weights[i];
    EXPECT_EQ(controller->cumulativeProbability[i], running) << i;
    EXPECT_NEAR(controller->cumulativeProbability[i], sums[i], 1e-4f) << i;
  }
}

TEST_F(Probabilities, ATableOver100IsRefusedWithItsLogLineAndNoDraw) {
  // Quiet keeps the expected errors out of the test's output, yet the lines still reach the
  // capture read below.
  ctx.GetLog().SetQuiet(true);
  ctx.GetLog().StartCapture();
  // Both tables pass 100 on their last entry, at 110 and at 100.5, so the number of sums equals
  // the table's length.
  for (const Table& table : {Table{60, 50}, Table{50, 30, 20.5f}}) {
    ctx.GetLog().ClearCaptured();
    // A copy, so it keeps the state from before the call.
    engine::Random before = ctx.GetRandom();
    EXPECT_EQ(controller->GetItemByProbability(table), -1);
    // The two generators give the same next value if the call drew nothing. Both move on here, and
    // the next round takes a fresh copy.
    EXPECT_EQ(ctx.GetRandom().NextU64(), before.NextU64()) << "no draw was made";
    const auto& lines = ctx.GetLog().Captured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
    EXPECT_EQ(lines[0].message, "Probabilities exceed 100%");
    // The sum that passed 100 stays appended: the walk stopped there.
    EXPECT_EQ(controller->cumulativeProbability.size(), table.size());
    EXPECT_GT(controller->cumulativeProbability.back(), 100);
  }
  controller->MakeCumulativeProbability({70, 40, 1});
  // 70 + 40 = 110 ends the walk, so the third entry adds no sum.
  EXPECT_EQ(controller->cumulativeProbability, (Table{70, 110})) << "nothing is summed after the refusal";
}

// Each call draws once from the context's source, a whole number 1..100, and returns its band.
TEST_F(Probabilities, DrawsComeFromTheContextsRandomSource) {
  const Table table{30, 30, 30};
  engine::Random replay = ctx.GetRandom();
  for (int i = 0; i < 200; ++i) {
    // The upper bound is left out of the range, so this gives 1 to 100.
    const int r = replay.Range(1, 101);
    // The sums are 30, 60 and 90, which leaves draws 91 to 100 without an item.
    EXPECT_EQ(controller->GetItemByProbability(table), r <= 30 ? 0 : r <= 60 ? 1 : r <= 90 ? 2 : -1) << r;
  }
  EXPECT_EQ(controller->GetItemByProbability({}), -1) << "an empty table is accepted and names no item";
  // The replay must step here too, or the comparison below would be one draw out.
  replay.Range(1, 101);
  EXPECT_EQ(ctx.GetRandom().NextU64(), replay.NextU64()) << "the empty table made its draw";
}

TEST_F(Probabilities, RarityWeightsAreScaledToAHundredInSinglePrecision) {
  controller->MakeCumulativeByProbabilityRarity({1, 3});
  // The weights total 4, so 1 becomes 25 and 3 becomes 75, giving the sums 25 and 100.
  EXPECT_EQ(controller->cumulativeByRarity, (Table{25, 100}));
  controller->MakeCumulativeByProbabilityRarity({1, 1, 7});
  // The weights total 9, about 11.11 points apiece. Rounding in float leaves the last sum a little
  // under 100, and these literals pin that exact result.
  EXPECT_EQ(controller->cumulativeByRarity, (Table{11.111111f, 22.222221f, 99.99999f}));
  EXPECT_LT(controller->cumulativeByRarity.back(), 100.0f);
  EXPECT_EQ(ProbabilitiesController::IndexOfDraw(controller->cumulativeByRarity, 99), 2);
  EXPECT_EQ(ProbabilitiesController::IndexOfDraw(controller->cumulativeByRarity, 100), -1)
      << "the last band stops just short of 100";
  EXPECT_FLOAT_EQ(controller->GetprobabilityByRarityModifer({1, 3}), 25);
}

TEST_F(Probabilities, RarityDrawsFollowTheScaledBandsAndEmptyOrZeroTablesNameNothing) {
  engine::Random replay = ctx.GetRandom();
  for (int i = 0; i < 100; ++i) {
    const int r = replay.Range(1, 101);
    EXPECT_EQ(controller->GetItemByProbabilityRarity({1, 3}), r <= 25 ? 0 : 1) << r;
  }
  // The draws made for these tables are not replayed, so replay is out of step from here on and
  // must not be used again.
  for (const Table& table : {Table{}, Table{0, 0}}) {
    EXPECT_EQ(controller->GetprobabilityByRarityModifer(table), 0) << "no division by a zero total";
    // Draws start at 1 and the sums stay at 0, so no band can hold one.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(controller->GetItemByProbabilityRarity(table), -1);
    for (float sum : controller->cumulativeByRarity) EXPECT_EQ(sum, 0);
  }
}

// The five kinds of check take turns on one generator. A check that drew twice or not at all would
// shift the later answers as well as the last comparison.
TEST_F(Probabilities, ChecksCompareOneDrawWithTheirBound) {
  engine::Random replay = ctx.GetRandom();
  for (int i = 0; i < 300; ++i) {
    switch (i % 5) {
      case 0:
        // The lowest draw is 1, so a bound of 0 can't be met. The draw is still made, and the
        // replay has to follow it.
        EXPECT_FALSE(controller->ProbabilityCheck(0));
        replay.Range(1, 101);
        break;
      case 1:
        EXPECT_TRUE(controller->ProbabilityCheck(150));
        replay.Range(1, 101);
        break;
      case 2:
        EXPECT_EQ(controller->ProbabilityCheck(1), replay.Range(1, 101) == 1);
        break;
      case 3:
        // A range of 1 to 4 with success on 1 is one chance in four.
        EXPECT_EQ(controller->OneInProbability(4), replay.Range(1, 5) == 1);
        break;
      default:
        // Succeeds on 1, 2 and 3 out of 1 to 10.
        EXPECT_EQ(controller->ChanceInProbability(10, 3), replay.Range(1, 11) <= 3);
        break;
    }
  }
  EXPECT_EQ(ctx.GetRandom().NextU64(), replay.NextU64()) << "one draw per check";
  // The range 1 to 1 holds a single outcome, so this is certain.
  EXPECT_TRUE(controller->OneInProbability(1));
}

// A range 1..In with In below 1 holds no outcome: no chance, and nothing is drawn.
TEST_F(Probabilities, OneInAndChanceInBelowOneAreFalseWithoutADraw) {
  engine::Random before = ctx.GetRandom();
  for (int in : {0, -3}) {
    EXPECT_FALSE(controller->OneInProbability(in)) << in;
    EXPECT_FALSE(controller->ChanceInProbability(in, 5)) << in;
  }
  EXPECT_EQ(ctx.GetRandom().NextU64(), before.NextU64());
}

}  // namespace
