/*
 * Checks how the board list is read from JSON and what it refuses. One test holds the shipped
 * asset to the rules of the economy; the fixture tests write small tables to a scratch file and
 * expect either a refusal with a given reason or a full load; the last test goes through the
 * directory that the context is configured with. Board, Table and Replace build a sound table with
 * one thing changed, so a refusal can be traced to that change.
 */
#include "game/economy/BoardTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/platform/Paths.h"
#include "tests/support/ScratchDirectory.h"

namespace {
namespace fs = std::filesystem;

// The two parts are joined without a separator, so the slash between directory and file has to
// come from one of them.
const std::string kShipped = std::string(QUORVELLA_ASSETS_DIR) + BoardTable::FILE;

TEST(BoardTable, TheShippedBoardsMakeASoundEconomy) {
  std::string error;
  auto boards = BoardTable::Load(kShipped, error);
  ASSERT_TRUE(boards) << error;
  ASSERT_GE(boards->size(), 4u);
  std::set<std::string> names;
  for (std::size_t i = 0; i < boards->size(); ++i) {
    const MarketData& b = (*boards)[i];
    SCOPED_TRACE(b.name);
    // Position and index must agree, because boards are looked up by index elsewhere: an upgrade's
    // marketIndex is used directly as a subscript.
    EXPECT_EQ(b.index, int(i));
    // insert reports false for a name already seen. Names must differ because each board is saved
    // in a file named after it.
    EXPECT_TRUE(names.insert(b.name).second);
    EXPECT_GT(b.money, 0);
    EXPECT_EQ(b.currentMoney, b.money);  // a new player finds every pot full
    EXPECT_EQ(b.price > 0, b.isLock);    // what is locked can be bought, what is free is open
  }
  // Board 3 is the premium board by its position alone, and the loader refuses a table that locks
  // it.
  EXPECT_FALSE((*boards)[3].isLock);
  // A new player (5000 coins) can play the first board, and each dearer board has a deeper pot.
  EXPECT_FALSE((*boards)[0].isLock);
  // Compares board 1 with 0 and board 2 with 1. The premium board 3 stays outside this chain, so
  // its pot may have any size.
  for (std::size_t i = 1; i < 3; ++i) EXPECT_GT((*boards)[i].money, (*boards)[i - 1].money);
}

class BrokenTable : public ::testing::Test {
 protected:
  std::string Write(const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is handed to Load. Opening it also empties the file of the previous case.
    std::ofstream(path) << text;
    return path.string();
  }
  // Must stay declared before path, which is built from it: members are initialised in the order
  // of their declaration.
  ScratchDirectory scratch{"quorvella-boards"};
  fs::path path = scratch / "boards.json";
};

// One valid, free board as JSON text. What is given as extra lands just before the closing brace,
// so it has to start with its own comma.
std::string Board(const std::string& name, const std::string& extra = "", bool locked = false) {
  return R"({"name": ")" + name + R"(", "currentMoney": 100, "money": 100, "price": 0, "isLock": )" +
         (locked ? "true" : "false") + R"(, "timeDuration": 60)" + extra + "}";
}
// Joins raw JSON elements without checking them, which is how the bare 7 gets in where a board
// belongs.
std::string Table(const std::vector<std::string>& boards) {
  std::string text = "[";
  for (std::size_t i = 0; i < boards.size(); ++i) text += (i ? ", " : "") + boards[i];
  return text + "]";
}
// Changes the first match only. A text that is not found makes replace throw std::out_of_range, so
// a mistyped pattern fails the test instead of passing on an unchanged table. The quote in front
// of "money" keeps that pattern from matching "currentMoney".
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

TEST_F(BrokenTable, IsRefusedWithItsReason) {
  const std::string a = Board("A"), b = Board("B"), c = Board("C"), d = Board("D");
  struct Case {
    const char* what;
    std::string text;
    const char* reason;
  } cases[] = {
      {"not JSON", "[{", "is not a JSON array"},
      {"an object", R"({"boards": []})", "is not a JSON array"},
      {"three boards", Table({a, b, c}), "holds 3 boards"},
      {"premium locked", Table({a, b, c, Board("D", "", true)}), "board 3 is the premium board"},
      {"a board not an object", Table({a, b, "7", d}), "board 2 is not an object"},
      {"a missing key", Table({a, Replace(b, R"(, "price": 0)", ""), c, d}), "board 1 lacks \"price\""},
      {"an unknown key", Table({a, b, c, Board("D", R"(, "prise": 5)")}), "board 3 has an unknown key \"prise\""},
      {"a shared name", Table({a, b, Board("A"), d}), "board 2 shares its name"},
      {"an empty name", Table({a, Board(""), c, d}), "board 1 name must be a non-empty text"},
      {"a name with a slash", Table({a, Board("x/y"), c, d}), "cannot name a file"},
      {"a name of dots", Table({a, Board(".."), c, d}), "cannot name a file"},
      {"a refill level of 0", Table({Replace(a, R"("money": 100)", R"("money": 0)"), b, c, d}), "board 0 money must lie in 1.."},
      {"an empty pot", Table({Replace(a, R"("currentMoney": 100)", R"("currentMoney": -1)"), b, c, d}),
       "currentMoney must lie in 1.."},
      {"a negative price", Table({a, Replace(b, R"("price": 0)", R"("price": -5)"), c, d}), "price must lie in 0.."},
      {"beyond 32 bits", Table({a, b, Replace(c, R"("money": 100)", R"("money": 2147483648)"), d}), "money must lie in"},
      {"far beyond 64 bits", Table({a, b, Replace(c, R"("price": 0)", R"("price": 18446744073709551615)"), d}),
       "price must lie in"},
      {"a fraction", Table({a, b, Replace(c, R"("money": 100)", R"("money": 12.5)"), d}), "money must be a whole number"},
      {"a text lock", Table({a, b, c, Replace(d, R"("isLock": false)", R"("isLock": "no")")}), "isLock must be true or false"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    std::string error;
    EXPECT_FALSE(BoardTable::Load(Write(k.text), error));
    // Only a part of the message is compared, so a reason such as "must lie in 1.." leaves the
    // upper limit open.
    EXPECT_NE(error.find(k.reason), std::string::npos) << error;
  }
}

TEST_F(BrokenTable, TheExtremesOfTheRangeAreAccepted) {
  // 2147483647 is the largest int and one less than the value refused above; the duration takes
  // the smallest int, so unlike money it may be negative.
  const std::string big = Replace(Replace(Board("A"), R"("money": 100)", R"("money": 2147483647)"), R"("timeDuration": 60)",
                                  R"("timeDuration": -2147483648)");
  std::string error;
  // The fifth board shows that a table may hold more than four, and that a board other than number
  // 3 may be locked, even at price 0.
  auto boards = BoardTable::Load(Write(Table({big, Board("B"), Board("C"), Board("D"), Board("E", "", true)})), error);
  ASSERT_TRUE(boards) << error;
  EXPECT_EQ(boards->size(), 5u);
  EXPECT_EQ((*boards)[0].money, 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int and the minus sign would be
  // applied to it only afterwards.
  EXPECT_EQ((*boards)[0].timeDuration, -2147483647 - 1);
  EXPECT_EQ((*boards)[4].index, 4);
}

// The first call has no Paths in the context at all, the second has one that leads nowhere. Both
// give an empty list, and together they log two entries.
TEST(BoardTableConfigured, WithoutAnAssetsDirectoryThereAreNoBoardsAndAnError) {
  engine::Context ctx;
  ctx.GetLog().StartCapture();
  ctx.GetLog().SetQuiet(true);
  EXPECT_TRUE(BoardTable::LoadConfigured(ctx).empty());
  engine::Paths paths;
  paths.assetsDirectory = "/nonexistent";
  ctx.Provide(std::make_unique<engine::Paths>(paths));
  EXPECT_TRUE(BoardTable::LoadConfigured(ctx).empty());
  ASSERT_EQ(ctx.GetLog().Captured().size(), 2u);
  EXPECT_TRUE(ctx.GetLog().Contains(engine::LogLevel::Error, "/nonexistent/config/boards.json cannot be read"));
}

}  // namespace
