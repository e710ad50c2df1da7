/*
 * Checks the item table, which holds upgrades tied to boards and property items that are not. The
 * shipped file is loaded together with the shipped boards, since an upgrade makes sense only
 * against the pot and duration of its board. The fixture tests build whole tables as text, vary
 * the first item of a list or the length of a list, and look for the reason of the refusal. The
 * last test shows that indexes run on from the upgrades into the properties.
 */
#include "game/economy/ItemTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "game/economy/BoardTable.h"

namespace {
namespace fs = std::filesystem;

const std::string kShipped = std::string(QUORVELLA_ASSETS_DIR) + ItemTable::FILE;

TEST(ItemTable, TheShippedItemsAreTwelveUpgradesOfTheBoardsAndSeventeenPropertyItems) {
  std::string boardError, error;
  auto boards = BoardTable::Load(std::string(QUORVELLA_ASSETS_DIR) + BoardTable::FILE, boardError);
  ASSERT_TRUE(boards) << boardError;
  // The number of boards is passed in because it bounds marketIndex: with 4 boards, 0 to 3 are
  // accepted.
  auto items = ItemTable::Load(kShipped, int(boards->size()), error);
  ASSERT_TRUE(items) << error;
  ASSERT_EQ(items->upgrades.size(), 12u);
  ASSERT_EQ(items->properties.size(), 17u);
  std::set<std::string> names, icons;
  for (std::size_t i = 0; i < items->upgrades.size(); ++i) {
    const ItemData& u = items->upgrades[i];
    // This subscript relies on the loader having refused a marketIndex outside the board list.
    const MarketData& board = (*boards)[std::size_t(u.marketIndex)];
    SCOPED_TRACE(u.itemName);
    EXPECT_EQ(u.index, int(i));
    // An upgrade adds a part of its board's pot, costs more than it adds, and never takes the
    // board's duration below 0 even with every upgrade of that board bought.
    EXPECT_LT(u.potMoneyPrice, board.money);
    EXPECT_GT(u.price, u.potMoneyPrice);
    EXPECT_GE(u.timePrice, 0);
    // The spaces are part of the search, so the word must stand between other words of the name.
    EXPECT_NE(u.itemName.find(" POT "), std::string::npos);
    EXPECT_NE(u.iconPath.find(board.name), std::string::npos) << "the icon is in the board's metal";
    names.insert(u.itemName);
    icons.insert(u.iconPath);
  }
  for (const MarketData& board : *boards) {
    // Adds up what all upgrades of one board take off its duration. Three upgrades on every board
    // and twelve in all also mean that the shipped list has exactly four boards.
    int cut = 0, count = 0;
    for (const ItemData& u : items->upgrades)
      if (u.marketIndex == board.index) cut += u.timePrice, ++count;
    EXPECT_EQ(count, 3) << board.name;
    // Strictly less, so at least 1 is left of the duration when all three upgrades are bought.
    EXPECT_LT(cut, board.timeDuration) << board.name;
  }
  for (std::size_t i = 0; i < items->properties.size(); ++i) {
    const ItemData& p = items->properties[i];
    // Properties are numbered after the twelve upgrades, from 12 to 28, so an index is unique
    // across both lists.
    EXPECT_EQ(p.index, 12 + int(i));
    EXPECT_GT(p.price, 0);
    names.insert(p.itemName);
    icons.insert(p.iconPath);
  }
  // A set drops duplicates, so 12 + 17 = 29 entries are left only if no name is shared, not even
  // between an upgrade and a property.
  EXPECT_EQ(names.size(), 29u) << "every tile has a name of its own";
  EXPECT_EQ(icons.size(), 29u) << "and an icon of its own";
  // The table stores an icon without folder and extension; both are added here to find the
  // picture.
  for (const std::string& icon : icons)
    EXPECT_TRUE(fs::exists(std::string(QUORVELLA_ASSETS_DIR) + "/Resources/" + icon + ".png")) << icon;
}

class BrokenItems : public ::testing::Test {
 protected:
  // Runs after a failed assertion too, so no file stays behind in the shared temporary directory.
  void TearDown() override { fs::remove(path); }
  std::string Write(const std::string& text) {
    std::ofstream(path) << text;
    return path.string();
  }
  // The process id keeps test processes that run at the same time from writing to each other's
  // file.
  fs::path path = fs::temp_directory_path() / ("items-" + std::to_string(::getpid()) + ".json");
};

// The default extra supplies marketIndex. The text before it already ends in a comma, so extra
// must be a complete key and value and cannot be empty.
std::string Upgrade(const std::string& extra = R"("marketIndex": 0)") {
  return R"({"itemName": "U", "description": "D", "price": 10, "icon": "I", "potMoneyPrice": 5, "timePrice": 1, )" +
         extra + "}";
}
// The price is spliced in as text without quotes, so "0" becomes the number 0 in the table.
std::string Property(const std::string& name = "P", const std::string& price = "10") {
  return R"({"itemName": ")" + name + R"(", "description": "D", "price": )" + price + R"(, "icon": "I"})";
}
// A table of `upgrades` (the first one as given) and `properties` (the first one as given).
std::string Table(const std::string& upgrade, const std::string& property, int upgrades = 12, int properties = 17) {
  std::string text = R"({"upgrades": [)";
  // Only item 0 is the given one; the rest are identical fillers. That is why the reasons below
  // name item 0, and it shows that the loader accepts repeated names.
  for (int i = 0; i < upgrades; ++i) text += (i ? ", " : "") + (i ? Upgrade() : upgrade);
  text += R"(], "properties": [)";
  for (int i = 0; i < properties; ++i) text += (i ? ", " : "") + (i ? Property() : property);
  return text + "]}";
}

TEST_F(BrokenItems, AreRefusedWithTheirReason) {
  // The item number in a reason is the position in its own list: "properties item 0" is the item
  // whose index would be 12.
  struct Case {
    const char* what;
    std::string text;
    const char* reason;
  } cases[] = {
      {"not JSON", "{", "is not a JSON object"},
      {"no properties", R"({"upgrades": []})", "upgrades holds 0 items, not 12"},
      {"eleven upgrades", Table(Upgrade(), Property(), 11), "upgrades holds 11 items, not 12"},
      {"eighteen properties", Table(Upgrade(), Property(), 12, 18), "properties holds 18 items, not 17"},
      {"a board that is not there", Table(Upgrade(R"("marketIndex": 4)"), Property()), "upgrades item 0 marketIndex must lie in 0..3"},
      {"a negative board", Table(Upgrade(R"("marketIndex": -1)"), Property()), "marketIndex must lie in 0..3"},
      {"an upgrade without its board", Table(R"({"itemName": "U", "description": "D", "price": 10, "icon": "I", "potMoneyPrice": 5, "timePrice": 1})", Property()),
       "lacks \"marketIndex\""},
      {"a property with a board", Table(Upgrade(), R"({"itemName": "P", "description": "D", "price": 10, "icon": "I", "marketIndex": 0})"),
       "properties item 0 has an unknown key \"marketIndex\""},
      {"a free item", Table(Upgrade(), Property("P", "0")), "properties item 0 price must lie in 1.."},
      {"a slash in a name", Table(Upgrade(), Property("A/B")), "holds a \"/\""},
      {"an empty name", Table(Upgrade(), Property("")), "itemName must be a non-empty text"},
      {"a pot that does not grow",
       Table(R"({"itemName": "U", "description": "D", "price": 10, "icon": "I", "potMoneyPrice": 0, "timePrice": 1, "marketIndex": 0})",
             Property()),
       "upgrades item 0 potMoneyPrice must lie in 1.."},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    std::string error;
    // Four boards are assumed here, which gives the 0..3 in the expected reasons.
    EXPECT_FALSE(ItemTable::Load(Write(k.text), 4, error));
    EXPECT_NE(error.find(k.reason), std::string::npos) << error;
  }
}

TEST_F(BrokenItems, IndexesComeFromPositions) {
  std::string error;
  auto items = ItemTable::Load(Write(Table(Upgrade(R"("marketIndex": 3)"), Property("FIRST"))), 4, error);
  ASSERT_TRUE(items) << error;
  // 3 is the highest board accepted when there are four, next to the 4 refused above.
  EXPECT_EQ(items->upgrades[0].marketIndex, 3);
  EXPECT_EQ(items->upgrades[11].index, 11);
  EXPECT_EQ(items->properties[0].itemName, "FIRST");
  EXPECT_EQ(items->properties[0].index, 12);
  // The last of 17 properties: 12 + 16 = 28.
  EXPECT_EQ(items->properties[16].index, 28);
}

}  // namespace
