/*
 * Runs small seeded simulations and checks the report they return, both as an object and as JSON.
 * One test repeats a run with the same count, seed and pull and expects equal results, then
 * changes only the seed and expects a difference. The other follows one run of ten throws through
 * ToJson, where each table must add up to the number of throws, and back through FromJson.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "tests/game/play/SimulationFixture.h"

namespace {

using table_test::Simulate;

TEST(ThrowSimulation, ASeedReplaysItsThrowsExactly) {
  for (PullKind pull : {PullKind::Instant, PullKind::Drag}) {
    SCOPED_TRACE(std::string(PullName(pull)));
    const ThrowReport a = Simulate(12, 5, pull);
    const ThrowReport b = Simulate(12, 5, pull);
    const ThrowReport other = Simulate(12, 6, pull);
    ASSERT_EQ(a.dice.size(), 3u);
    EXPECT_EQ(a.restSeconds, b.restSeconds);
    // Stays true only if the rest times and the start tables of all three dice match, so one
    // difference anywhere is enough to tell the seeds apart.
    bool same = a.restSeconds == other.restSeconds;
    for (std::size_t d = 0; d < 3; ++d) {
      EXPECT_EQ(a.dice[d].startTop, b.dice[d].startTop);
      same = same && a.dice[d].startTop == other.dice[d].startTop;
    }
    EXPECT_FALSE(same) << "another seed throws otherwise";
  }
}

TEST(ThrowSimulation, TheReportAddsUpAndSaysWhatWasAsked) {
  const ThrowReport report = Simulate(10, 3, PullKind::Drag);
  const nlohmann::json json = report.ToJson();
  EXPECT_EQ(json["throws"], 10);
  EXPECT_EQ(json["seed"], 3);
  EXPECT_EQ(json["pull"], "drag");
  ASSERT_EQ(json["dice"].size(), 3u);
  for (const auto& die : json["dice"]) {
    long long counted = 0, started = 0;
    for (const auto& [color, n] : die["counts"].items()) counted += n.get<long long>();
    // The outer key is the colour on top at the start, the inner one the colour at the end, so the
    // cells of all rows together make the ten throws again.
    for (const auto& [top, row] : die["startTop"].items()) {
      EXPECT_NE(top, "PINK") << "the holder never puts pink or yellow on top";
      EXPECT_NE(top, "YELLOW");
      for (const auto& [end, n] : row.items()) started += n.get<long long>();
    }
    EXPECT_EQ(counted, 10);
    EXPECT_EQ(started, 10);
    EXPECT_TRUE(die.contains("colorChiSquare"));
    EXPECT_TRUE(die.contains("startTopContingency"));
  }
  // A throw that does not come to rest leaves no rest time, so the two figures split the ten
  // throws between them.
  EXPECT_EQ(static_cast<long long>(report.restSeconds.size()) + report.notAtRest, 10);
  EXPECT_LE(json["restTime"]["median"].get<double>(), json["restTime"]["p99"].get<double>());
  EXPECT_LE(json["restTime"]["p99"].get<double>(), json["restTime"]["max"].get<double>());
  EXPECT_GT(json["throwsPerSecond"].get<double>(), 0);
  for (const char* limit : {"colorChiSquare", "startTopContingency", "pairIndependence", "unreadable", "restMedian",
                            "restP99", "allAtRest", "all"})
    EXPECT_TRUE(json["limits"].contains(limit)) << limit;
  // Three dice form three pairs, and each throw adds one cell to each pair's table.
  ASSERT_EQ(json["pairs"].size(), 3u);
  for (const auto& pair : json["pairs"]) {
    long long together = 0;
    for (const auto& [first, row] : pair["table"].items())
      for (const auto& [second, n] : row.items()) together += n.get<long long>();
    EXPECT_EQ(together, 10);
  }
  // What a pooled run reads back is what was thrown.
  const auto back = ThrowReport::FromJson(json);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->ToJson()["dice"], json["dice"]);
  EXPECT_EQ(back->ToJson()["pairs"], json["pairs"]);
  EXPECT_EQ(back->ToJson()["restTime"], json["restTime"]);
}

}  // namespace
