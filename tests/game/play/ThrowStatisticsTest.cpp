// The player's figures over every paid throw: what a throw adds, the verdict of the test on the
// colours, the game's true expectation, the ring of the last throws, and the data file: read
// back as written, a damaged or impossible one set aside with an error and started afresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "TempDataDirectory.h"
#include "engine/core/Context.h"
#include "game/core/Utils.h"
#include "game/play/StatisticsController.h"
#include "game/play/ThrowStatistics.h"

namespace {
constexpr ColorType R = ColorType::RED, G = ColorType::GREEN, W = ColorType::WHITE, B = ColorType::BLUE,
                    P = ColorType::PINK, Y = ColorType::YELLOW;

// `throws` throws whose dice run through the colours in order: every colour equally often when
// `throws` is a multiple of 2.
ThrowStatistics EvenThrows(int throws) {
  ThrowStatistics s;
  for (int t = 0; t < throws; ++t) {
    ThrowStatistics::Throw dice{};
    for (int d = 0; d < 3; ++d) dice[std::size_t(d)] = kAllColors[std::size_t((t * 3 + d) % 6)];
    s.Add(dice, 0, 0, 0);
  }
  return s;
}

TEST(ThrowStatistics, EachPaidThrowAddsItsDiceAndItsCoins) {
  ThrowStatistics s;
  s.Add({R, R, G}, 100, 200, 0);    // a win of 200
  s.Add({B, P, Y}, 300, 0, 300);    // a loss of 300
  s.Add({R, W, W}, 150, 100, 50);   // a win of 50
  EXPECT_EQ(s.throws(), 3);
  const std::pair<ColorType, int> counts[] = {{R, 3}, {G, 1}, {W, 2}, {B, 1}, {P, 1}, {Y, 1}};
  for (auto [color, n] : counts) {
    EXPECT_EQ(s.Count(color), n) << ColorTypeName(color);
    EXPECT_DOUBLE_EQ(s.Share(color), n / 9.0) << ColorTypeName(color);
  }
  EXPECT_EQ(s.staked(), 550);
  EXPECT_EQ(s.won(), 300);
  EXPECT_EQ(s.lost(), 350);
  EXPECT_EQ(s.ActualNet(), -50);
  EXPECT_DOUBLE_EQ(s.ExpectedNet(), -550 * 17.0 / 216.0);
  EXPECT_EQ(s.biggestWin(), 200);
  EXPECT_EQ(s.record().Implausible(), "");
}

TEST(ThrowStatistics, AThrowWithADieUnreadCountsForNothing) {
  ThrowStatistics s;
  s.Add({R, ColorType::NONE, G}, 100, 100, 0);
  EXPECT_EQ(s.throws(), 0);
  EXPECT_EQ(s.Count(R), 0);
  EXPECT_EQ(s.staked(), 0);
  EXPECT_TRUE(s.LastThrows().empty());
  EXPECT_DOUBLE_EQ(s.Share(R), 0);
}

// Every outcome of three fair dice for one coin on one colour: lost when no die shows it, else
// one coin per die that does.
TEST(ThrowStatistics, TheExpectationIsTheGamesOwnForAOneColourStake) {
  int net = 0;
  for (int a = 0; a < 6; ++a)
    for (int b = 0; b < 6; ++b)
      for (int c = 0; c < 6; ++c) {
        const int k = (a == 0) + (b == 0) + (c == 0);
        net += k > 0 ? k : -1;
      }
  EXPECT_EQ(net, -17);
  EXPECT_DOUBLE_EQ(ThrowStatistics::kExpectedReturn * 216, net);
  EXPECT_NEAR(ThrowStatistics::kExpectedReturn, -0.0787, 0.00005);
}

// Throws made of these dice counts, by colour, three dice a throw in colour order.
ThrowStatistics WithCounts(const std::array<int, 6>& counts) {
  std::vector<ColorType> dice;
  for (ColorType color : kAllColors)
    for (int n = 0; n < counts[std::size_t(color)]; ++n) dice.push_back(color);
  ThrowStatistics s;
  for (std::size_t i = 0; i + 3 <= dice.size(); i += 3) s.Add({dice[i], dice[i + 1], dice[i + 2]}, 0, 0, 0);
  return s;
}

TEST(ThrowStatistics, TheVerdictWaitsForEnoughThrowsThenJudgesTheColours) {
  const ThrowStatistics few = EvenThrows(ThrowStatistics::kMinimumThrows - 1);
  EXPECT_FALSE(few.Judge().enough);
  EXPECT_EQ(few.Judge().text, "Not enough throws yet\n(29 of 30)");

  // 30 throws, 90 dice, 15 expected of each colour; p from tables of chi-square on 5 degrees.
  struct Case {
    std::array<int, 6> counts;
    double p;
    const char* text;
  } cases[] = {
      {{15, 15, 15, 15, 15, 15}, 1, "Consistent with fair dice\n(p = 1)"},
      {{20, 15, 15, 15, 15, 10}, 0.6487, "Consistent with fair dice\n(p = 0.65)"},
      {{25, 15, 15, 15, 15, 5}, 0.02045, "Consistent with fair dice\n(p = 0.02)"},
      {{27, 15, 15, 15, 15, 3}, 0.001764, "Unusual: fair dice stray this far in under 1 of 100 runs\n(p = 0.0018)"},
      {{90, 0, 0, 0, 0, 0}, 0, "Unusual: fair dice stray this far in under 1 of 100 runs\n(p < 0.0001)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ThrowStatistics s = WithCounts(c.counts);
    ASSERT_EQ(s.throws(), ThrowStatistics::kMinimumThrows);
    const ThrowStatistics::Verdict verdict = s.Judge();
    EXPECT_TRUE(verdict.enough);
    EXPECT_EQ(verdict.test.degreesOfFreedom, 5);
    EXPECT_NEAR(verdict.test.p, c.p, 0.0001);
    EXPECT_EQ(verdict.unusual, c.p < 0.01);
    EXPECT_EQ(verdict.text, c.text);
  }
}

TEST(ThrowStatistics, TheLastTwentyThrowsAreKeptOldestFirst) {
  ThrowStatistics s;
  std::vector<ThrowStatistics::Throw> all;
  for (int t = 0; t < 25; ++t) {
    const ThrowStatistics::Throw dice{kAllColors[std::size_t(t % 6)], kAllColors[std::size_t(t / 6 % 6)], Y};
    all.push_back(dice);
    s.Add(dice, 0, 0, 0);
    const std::size_t kept = std::min<std::size_t>(all.size(), ThrowStatistics::kLastThrows);
    ASSERT_EQ(s.LastThrows(), std::vector<ThrowStatistics::Throw>(all.end() - long(kept), all.end())) << t;
  }
  EXPECT_EQ(s.record().lastThrows.size(), 60u);
  EXPECT_EQ(s.throws(), 25);  // the counts keep every throw
  for (ColorType color : kAllColors) {
    long long n = 0;
    for (const auto& dice : all) n += std::count(dice.begin(), dice.end(), color);
    EXPECT_EQ(s.Count(color), n) << ColorTypeName(color);
  }
}

TEST(ThrowStatistics, FiguresAreShownAsThePlayerReadsThem) {
  EXPECT_EQ(StatisticsController::SignedCoins(1200), "+1,200");
  EXPECT_EQ(StatisticsController::SignedCoins(-300), "-300");
  EXPECT_EQ(StatisticsController::SignedCoins(0), "0");
  EXPECT_EQ(StatisticsController::CountAndShare(1234, 1234 / 7200.0), "1,234 (17.1%)");
  EXPECT_EQ(StatisticsController::CountAndShare(0, 0), "0 (0.0%)");
}

class ThrowStatisticsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.GetLog().StartCapture();
    ctx.GetLog().SetQuiet(true);
  }
  std::vector<std::string> SetAside() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(data.File("x").parent_path()))
      if (e.path().filename().string().find(".damaged-") != std::string::npos) names.push_back(e.path().filename());
    return names;
  }

  engine::Context ctx;
  testing_data::TempDataDirectory data{ctx};
};

TEST_F(ThrowStatisticsFile, WhatIsSavedIsReadBack) {
  ThrowStatistics s;
  s.Load();  // none yet: an empty record, written as the new file
  EXPECT_EQ(s.throws(), 0);
  for (int t = 0; t < 23; ++t) s.Add({kAllColors[std::size_t(t % 6)], R, G}, 10 + t, t % 3 ? 0 : 20, t % 3 ? 10 : 0);
  s.Save();
  Common::Utils::FlushSaves();
  ThrowStatistics again;
  again.Load();
  EXPECT_EQ(again.record(), s.record());
  EXPECT_EQ(again.LastThrows(), s.LastThrows());
  EXPECT_TRUE(SetAside().empty());
  EXPECT_TRUE(ctx.GetLog().Captured().empty());
}

TEST_F(ThrowStatisticsFile, ADamagedOrImpossibleFileIsSetAsideAndTheFiguresStartAfresh) {
  SaveThrowStatistics uneven;  // two throws' worth of dice for one throw
  uneven.throws = 1;
  uneven.red = 6;
  SaveThrowStatistics negative;
  negative.staked = -5;
  SaveThrowStatistics badDigit;
  badDigit.throws = 1;
  badDigit.red = 3;
  badDigit.lastThrows = "009";
  SaveThrowStatistics huge;
  huge.throws = INT64_MAX;
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"garbage", "not a data file", "SerializedStreamHeader"},
      {"uneven counts", engine::data::Serialize(uneven, "Tests").bytes, "a colour counted more often"},
      {"negative", engine::data::Serialize(negative, "Tests").bytes, "a negative figure (-5)"},
      {"a digit of no colour", engine::data::Serialize(badDigit, "Tests").bytes, "not three colours each"},
      {"too many throws", engine::data::Serialize(huge, "Tests").bytes, "more throws than a player can make"},
  };
  std::size_t n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ctx.GetLog().ClearCaptured();
    data.WriteBytes(ThrowStatistics::FILE_NAME, c.bytes);
    ThrowStatistics s;
    s.Add({R, R, R}, 5, 0, 5);  // what was held before is not what a load starts from
    s.Load();
    EXPECT_EQ(s.record(), SaveThrowStatistics{});
    EXPECT_EQ(SetAside().size(), ++n);
    EXPECT_TRUE(ctx.GetLog().Contains(engine::LogLevel::Error, c.reason));
    // The fresh record is the file now, and more throws go on from it.
    Common::Utils::FlushSaves();
    EXPECT_EQ(data.Read<SaveThrowStatistics>(ThrowStatistics::FILE_NAME), SaveThrowStatistics{});
  }
}
}  // namespace
