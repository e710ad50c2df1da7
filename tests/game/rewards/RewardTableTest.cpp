/*
 * Loads the shipped reward file and a list of broken ones through RewardTable::Load. A broken text
 * is written to a temporary file, often as four good rows with a different fifth one, and Load
 * must return nothing and leave the reason in the error string. The shipped file and the largest
 * allowed coin value show what has to be accepted.
 */
#include "game/rewards/RewardTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {
namespace fs = std::filesystem;

// The parts are joined with nothing between them, so one of them has to bring the path separator.
const std::string kShipped = std::string(QUORVELLA_ASSETS_DIR) + RewardTable::FILE;

TEST(RewardTable, TheShippedRowsAreOnePerDayWithTitlesAndCoins) {
  std::string error;
  auto rows = RewardTable::Load(kShipped, error);
  // Stops the test here on failure, because the rows are dereferenced below.
  ASSERT_TRUE(rows) << error;
  ASSERT_EQ(rows->size(), std::size_t(RewardTable::kRows));
  for (int i = 0; i < RewardTable::kRows; ++i) {
    const RewardData& row = (*rows)[std::size_t(i)];
    EXPECT_EQ(row.index, i);
    EXPECT_FALSE(row.title.empty());
    EXPECT_GT(row.rewardCoin, 0);
    EXPECT_FALSE(row.isClaimed);
  }
}

class BrokenRewards : public ::testing::Test {
 protected:
  // Removing a file that was not written is no error, so a test that fails early still ends well.
  void TearDown() override { fs::remove(path); }
  std::string Write(const std::string& text) {
    // The unnamed stream closes at the end of the statement, so the text is on disk before Load
    // opens the file. Opening it again replaces the previous case's text.
    std::ofstream(path) << text;
    return path.string();
  }
  // The argument is pasted in as row 4, counted from zero. It may hold two objects separated by a
  // comma, which is how the six-row case is made.
  static std::string Rows(const std::string& fifth) {
    return R"([{"title": "A", "rewardCoin": 1}, {"title": "B", "rewardCoin": 2}, {"title": "C", "rewardCoin": 3},
               {"title": "D", "rewardCoin": 4}, )" +
           fifth + "]";
  }
  // The process id keeps test processes that run side by side off each other's file.
  fs::path path = fs::temp_directory_path() / ("quorvella-rewards-" + std::to_string(::getpid()) + ".json");
};

TEST_F(BrokenRewards, AreRefusedWithTheirReason) {
  struct Case {
    const char* what;
    std::string text;
    const char* reason;
  } cases[] = {
      {"not JSON", "[{", "is not a JSON array"},
      {"four rows", R"([{"title": "A", "rewardCoin": 1}, {"title": "B", "rewardCoin": 2},
                        {"title": "C", "rewardCoin": 3}, {"title": "D", "rewardCoin": 4}])",
       "holds 4 rows"},
      {"six rows", Rows(R"({"title": "E", "rewardCoin": 5}, {"title": "F", "rewardCoin": 6})"), "holds 6 rows"},
      {"no title", Rows(R"({"rewardCoin": 5})"), "row 4 needs a non-empty \"title\""},
      {"an empty title", Rows(R"({"title": "", "rewardCoin": 5})"), "row 4 needs a non-empty"},
      {"no coins", Rows(R"({"title": "E", "rewardCoin": 0})"), "row 4 needs \"rewardCoin\""},
      {"negative coins", Rows(R"({"title": "E", "rewardCoin": -5})"), "row 4 needs \"rewardCoin\""},
      {"beyond 32 bits", Rows(R"({"title": "E", "rewardCoin": 2147483648})"), "row 4 needs \"rewardCoin\""},
      {"far beyond 64 bits", Rows(R"({"title": "E", "rewardCoin": 18446744073709551615})"), "needs \"rewardCoin\""},
      {"a fraction", Rows(R"({"title": "E", "rewardCoin": 2.5})"), "needs \"rewardCoin\""},
      {"an unknown key", Rows(R"({"title": "E", "rewardCoin": 5, "icon": "x"})"), "row 4 has an unknown key \"icon\""},
      {"not an object", Rows("7"), "row 4 is not an object"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    std::string error;
    EXPECT_FALSE(RewardTable::Load(Write(k.text), error));
    // The reason needs to be only a part of the message, so the wording around it may change
    // freely.
    EXPECT_NE(error.find(k.reason), std::string::npos) << error;
  }
  std::string error;
  // The largest signed 32-bit number is accepted, while one more is refused in the cases above.
  auto top = RewardTable::Load(Write(Rows(R"({"title": "E", "rewardCoin": 2147483647})")), error);
  ASSERT_TRUE(top) << error;
  EXPECT_EQ((*top)[4].rewardCoin, 2147483647);
}

}  // namespace
