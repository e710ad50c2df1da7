// The report's tests judged on dice whose law is known: a seeded uniform source stands for a fair
// throw, and small loads stand for the faults a throw can have.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "game/play/ThrowReport.h"

namespace {

constexpr std::size_t kDice = 3;
// The reset puts one of these on top; pink and yellow never start there.
constexpr ColorType kStartFaces[] = {ColorType::RED, ColorType::GREEN, ColorType::WHITE, ColorType::BLUE};

// The colour a die ends on, from its start colour and the colours already read in this throw.
using Law = std::function<ColorType(std::mt19937_64&, ColorType start, const std::vector<ColorType>& before)>;

ColorType Uniform(std::mt19937_64& random) { return kAllColors[std::uniform_int_distribution<std::size_t>(0, 5)(random)]; }

// With probability `chance`, the colour `biased` instead of a fair draw.
ColorType Sometimes(std::mt19937_64& random, double chance, ColorType biased) {
  return std::uniform_real_distribution<double>(0, 1)(random) < chance ? biased : Uniform(random);
}

const Law kFair = [](std::mt19937_64& r, ColorType, const std::vector<ColorType>&) { return Uniform(r); };

// Die 0 shows RED one point more often (17.67%), at the expense of the others.
// (1.2% of draws forced to RED: 0.988/6 + 0.012 = 17.67%.)
Law LoadedByOnePoint() {
  return [](std::mt19937_64& r, ColorType, const std::vector<ColorType>& before) {
    if (!before.empty()) return Uniform(r);
    return Sometimes(r, 0.012, ColorType::RED);
  };
}
// Die 0 ends on its start colour one point more often than a sixth.
Law RemembersItsStartByOnePoint() {
  return [](std::mt19937_64& r, ColorType start, const std::vector<ColorType>& before) {
    return before.empty() ? Sometimes(r, 0.012, start) : Uniform(r);
  };
}
// Die 1 copies die 0 a little more than one time in a hundred.
Law FollowsAnotherDie() {
  return [](std::mt19937_64& r, ColorType, const std::vector<ColorType>& before) {
    return before.size() == 1 ? Sometimes(r, 0.012, before[0]) : Uniform(r);
  };
}

ThrowReport Throws(std::mt19937_64& random, long long throws, const Law& law) {
  ThrowReport report;
  report.SetDice(kDice);
  std::vector<ColorType> start(kDice), end;
  for (long long t = 0; t < throws; ++t) {
    end.clear();
    for (std::size_t d = 0; d < kDice; ++d) {
      start[d] = kStartFaces[std::uniform_int_distribution<std::size_t>(0, 3)(random)];
      end.push_back(law(random, start[d], end));
    }
    report.AddThrow(start, end);
    report.restSeconds.push_back(2.5);
  }
  return report;
}

bool AllFairnessTests(const ThrowReport& report) {
  const nlohmann::json limits = report.Limits();
  return limits["colorChiSquare"] && limits["startTopContingency"] && limits["pairIndependence"];
}

// A fair throw fails the family at most at its level, and not never: the tests have teeth.
TEST(ThrowReportTests, AFairThrowFailsAtTheStatedRateWhateverTheNumberOfThrows) {
  struct Case {
    long long throws;
    int runs;
  } cases[] = {{5000, 2000}, {20000, 600}};
  std::mt19937_64 random(20261225);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.throws) + " throws");
    int failed = 0;
    for (int run = 0; run < c.runs; ++run) {
      const ThrowReport report = Throws(random, c.throws, kFair);
      const bool pass = AllFairnessTests(report);
      EXPECT_EQ(report.Limits()["all"].get<bool>(), pass) << "the rest limits hold here";
      failed += !pass;
    }
    const double rate = double(failed) / c.runs;
    const double level = ThrowLimits::kLevel;
    const double sigma = std::sqrt(level * (1 - level) / c.runs);
    EXPECT_LE(rate, level + 4 * sigma) << failed << " of " << c.runs << " fair runs failed";
    EXPECT_GT(failed, 0) << "a test that never fails a fair run tests nothing";
  }
}

TEST(ThrowReportTests, OnePointOfBiasFailsItsTest) {
  struct Case {
    const char* fault;
    Law law;
    const char* test;
  } cases[] = {
      {"a die loaded by one point", LoadedByOnePoint(), "colorChiSquare"},
      {"a die that remembers its start", RemembersItsStartByOnePoint(), "startTopContingency"},
      {"a die that follows another", FollowsAnotherDie(), "pairIndependence"},
  };
  std::mt19937_64 random(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    // The pooled figures of twelve seeds: the fault shows every time.
    for (int run = 0; run < 10; ++run) {
      const nlohmann::json limits = Throws(random, 240000, c.law).Limits();
      EXPECT_FALSE(limits[c.test].get<bool>());
      EXPECT_FALSE(limits["all"].get<bool>());
    }
  }
}

TEST(ThrowReportTests, PooledSharesCarryIntervalsThatHoldTheTrueShare) {
  std::mt19937_64 random(11);
  int missed = 0, intervals = 0;
  for (int run = 0; run < 200; ++run) {
    const ThrowReport report = Throws(random, 5000, kFair);
    for (ColorType c : kAllColors) {
      const ShareInterval s = report.PooledShare(c);
      EXPECT_LE(s.low, s.share);
      EXPECT_GE(s.high, s.share);
      missed += (1.0 / 6 < s.low || 1.0 / 6 > s.high);
      ++intervals;
    }
  }
  const double rate = double(missed) / intervals;  // about 1 - confidence
  EXPECT_LE(rate, (1 - ThrowLimits::kConfidence) + 4 * std::sqrt(0.01 * 0.99 / intervals));
}

TEST(ThrowReportTests, MergedRunsAddUpToOneRun) {
  std::mt19937_64 a(3);
  const ThrowReport whole = Throws(a, 4000, kFair);
  std::mt19937_64 c(3);
  ThrowReport first = Throws(c, 2500, kFair);
  const ThrowReport second = Throws(c, 1500, kFair);
  first.Merge(second);
  EXPECT_EQ(first.throws, whole.throws);
  EXPECT_EQ(first.ToJson()["dice"], whole.ToJson()["dice"]);
  EXPECT_EQ(first.ToJson()["pairs"], whole.ToJson()["pairs"]);
  EXPECT_EQ(first.restSeconds.size(), whole.restSeconds.size());
}

TEST(ThrowReportTests, AReportReadsBackOnlyFromItsOwnForm) {
  std::mt19937_64 random(5);
  const nlohmann::json json = Throws(random, 300, kFair).ToJson();
  ASSERT_TRUE(ThrowReport::FromJson(json));
  nlohmann::json broken = json;
  broken["dice"][0]["startTop"]["PURPLE"] = {{"RED", 1}};
  EXPECT_FALSE(ThrowReport::FromJson(broken));
  broken = json;
  broken["pairs"].erase(0);
  EXPECT_FALSE(ThrowReport::FromJson(broken));
  EXPECT_FALSE(ThrowReport::FromJson(nlohmann::json::object()));
  EXPECT_FALSE(ThrowReport::FromJson(nlohmann::json::array()));
}

}  // namespace
