/*
 * Checks how a leaderboard reply turns into names and scores. ToScoreArray reads one entry from
 * each non-empty line, taking the name and score from its first two fields separated by pipes, and
 * the two list calls give those entries sorted by score. Text without entries gives an empty
 * optional or an empty list, and CheckInt turns a score it cannot read into 0.
 */
#include <gtest/gtest.h>

#include "game/online/ScoreList.h"

namespace {
using namespace scorelist;

TEST(ScoreListTest, FourLineReplyParsesNamesAndScoresDroppingEmptyLines) {
  // Ann's fields after the score are ignored, while Bob's "x" and Cid's missing field both read as
  // 0.
  auto scores = ToScoreArray("Ann|300|0||date\nBob|x\n\nCid");
  ASSERT_TRUE(scores);
  ASSERT_EQ(scores->size(), 3u);
  EXPECT_EQ((*scores)[0].name, "Ann");
  EXPECT_EQ((*scores)[0].score, 300);
  EXPECT_EQ((*scores)[1].name, "Bob");
  EXPECT_EQ((*scores)[1].score, 0);
  EXPECT_EQ((*scores)[2].name, "Cid");
  EXPECT_EQ((*scores)[2].score, 0);
}

TEST(ScoreListTest, EmptyTextGivesNoEntries) {
  EXPECT_FALSE(ToStringArray(""));
  EXPECT_FALSE(ToScoreArray(""));
  EXPECT_FALSE(ToScoreArray("\n\n"));
  EXPECT_TRUE(ToListHighToLow("").empty());
}

TEST(ScoreListTest, SortsByScoreBothWays) {
  std::string text = "a|5\nb|-2\nc|40\n";
  auto up = ToListLowToHigh(text);
  auto down = ToListHighToLow(text);
  ASSERT_EQ(up.size(), 3u);
  EXPECT_EQ(up[0].name + up[1].name + up[2].name, "bac");
  EXPECT_EQ(down[0].name + down[1].name + down[2].name, "cab");
}

// Out of range gives 0, not the nearest limit: 2147483647 is read, 2147483648 is not.
TEST(ScoreListTest, CheckIntTakesOneSignAndDigitsWithin32BitsElseZero) {
  struct Case {
    const char* text;
    int value;
  } cases[] = {{"42", 42},          {"-17", -17},       {"+8", 8},      {"2147483647", 2147483647},
               {"-2147483648", -2147483647 - 1},        {"007", 7},     {"2147483648", 0},
               {"-2147483649", 0},  {"99999999999999999999", 0},        {"12abc", 0},
               {"", 0},             {"1,000", 0},       {"+-5", 0},     {"-+5", 0},
               {"--5", 0},          {"+", 0},           {"-", 0},       {"1e3", 0},
               {" 7", 0},           {"7 ", 0},          {"7\r", 0},     {"0x10", 0},
               {"\xef\xbc\x97", 0}};
  for (const auto& c : cases) EXPECT_EQ(CheckInt(c.text), c.value) << c.text;
}

TEST(ScoreListTest, LinesEndingInCrLfReadLikeLineFeedOnes) {
  // CheckInt("7\r") is 0, so Dee's 7 shows that the carriage return is dropped before the score is
  // read, even without a line feed after it.
  auto scores = ToScoreArray("Ann|300|0||date\r\nBob|x\r\n\r\nCid\r\nDee|7\r");
  ASSERT_TRUE(scores);
  ASSERT_EQ(scores->size(), 4u);
  const std::pair<const char*, int> expected[] = {{"Ann", 300}, {"Bob", 0}, {"Cid", 0}, {"Dee", 7}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ((*scores)[i].name, expected[i].first);
    EXPECT_EQ((*scores)[i].score, expected[i].second);
  }
  EXPECT_FALSE(ToScoreArray("\r\n\r\n"));
}

TEST(ScoreListTest, CleanRemovesSlashesAndPipes) {
  EXPECT_EQ(Clean("a/b|c"), "abc");
  EXPECT_EQ(Clean("Player 3071"), "Player 3071");
}

}  // namespace
