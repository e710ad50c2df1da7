// The owned list in "StoreData": created empty, each purchase appended and written, and a damaged
// text read for what it still says.
#include "game/economy/SaveStoreItem.h"

#include <gtest/gtest.h>

#include <vector>

#include "TempDataDirectory.h"
#include "game/core/Records.h"

namespace {

class OwnedList : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.GetLog().StartCapture();
    ctx.GetLog().SetQuiet(true);
  }
  std::string Stored() const {
    auto record = data.Read<SaveItem>(SaveStoreItem::STORE_DATA);
    return record ? record->indexes : "<unreadable or missing>";
  }

  engine::Context ctx;
  testing_data::TempDataDirectory data{ctx};
};

TEST_F(OwnedList, AMissingFileIsCreatedEmptyAndRecordsNothing) {
  SaveStoreItem store;
  store.LoadIndex();
  EXPECT_TRUE(data.Exists(SaveStoreItem::STORE_DATA));
  EXPECT_EQ(Stored(), "");
  EXPECT_TRUE(store.indexes.empty());
  for (int i = 0; i <= 28; ++i) EXPECT_FALSE(store.IsOwned(i)) << i;
}

TEST_F(OwnedList, PurchasesAreWrittenInOrderEachWithItsCommaAndReadBack) {
  SaveStoreItem store;
  store.LoadIndex();
  store.SaveIndex(3);
  EXPECT_EQ(Stored(), "3,");
  store.SaveIndex(12);
  EXPECT_EQ(Stored(), "3,12,");
  SaveStoreItem again;
  again.LoadIndex();
  EXPECT_EQ(again.saveIndexes, "3,12,");
  EXPECT_EQ(again.indexes, (std::vector<std::int32_t>{3, 12}));
  EXPECT_TRUE(again.IsOwned(3));
  EXPECT_TRUE(again.IsOwned(12));
  EXPECT_FALSE(again.IsOwned(0)) << "the empty piece after the last comma is no index";
}

// A purchase whose file went missing since it was read still records its index: the coins are
// taken and the board raised all the same, so losing the index would let it be bought again.
TEST_F(OwnedList, APurchaseIsRecordedAlsoWhenTheFileHasGoneMissing) {
  data.Write(SaveStoreItem::STORE_DATA, SaveItem{"3,"});
  SaveStoreItem store;
  store.LoadIndex();
  std::filesystem::remove(data.File(SaveStoreItem::STORE_DATA));
  store.SaveIndex(12);
  EXPECT_EQ(Stored(), "3,12,");
  SaveStoreItem fresh;  // never read: the file is gone too
  std::filesystem::remove(data.File(SaveStoreItem::STORE_DATA));
  fresh.SaveIndex(5);
  EXPECT_EQ(Stored(), "5,");
  EXPECT_TRUE(fresh.IsOwned(5));
}

TEST_F(OwnedList, ADamagedTextKeepsEveryIndexItStillHoldsAndWarnsOfTheRest) {
  struct Case {
    const char* text;
    std::vector<std::int32_t> kept;
    std::vector<std::string> skipped;  // pieces named in warnings
    const char* rewritten;             // the text the next purchase (of 7) writes
  } cases[] = {
      {"3,12,5,", {3, 12, 5}, {}, "3,12,5,7,"},                  // as the game writes it
      {"", {}, {}, "7,"},
      {"3,12", {3, 12}, {}, "3,12,7,"},                          // without its last comma
      {"3,1", {3, 1}, {}, "3,1,7,"},                             // truncated within a number
      {"garbage", {}, {"garbage"}, "7,"},
      {"3,x1,12,", {3, 12}, {"x1"}, "3,12,7,"},
      {"3,,12,", {3, 12}, {""}, "3,12,7,"},
      {" 4,13 ,", {}, {" 4", "13 "}, "7,"},
      {"99999999999,-2147483648,2147483647,", {-2147483647 - 1, 2147483647}, {"99999999999"},
       "-2147483648,2147483647,7,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ctx.GetLog().ClearCaptured();
    data.Write(SaveStoreItem::STORE_DATA, SaveItem{c.text});
    SaveStoreItem store;
    store.LoadIndex();
    EXPECT_EQ(store.indexes, c.kept);
    for (const std::string& piece : c.skipped)
      EXPECT_TRUE(ctx.GetLog().Contains(engine::LogLevel::Warning, "StoreData: \"" + piece + "\""))
          << "a warning names the file and the piece " << piece;
    if (c.skipped.empty()) {
      EXPECT_TRUE(ctx.GetLog().Captured().empty()) << "a sound text reads without a word";
    }
    store.SaveIndex(7);
    EXPECT_EQ(Stored(), c.rewritten) << "the new index is not run into a damaged last piece";
  }
}

TEST_F(OwnedList, AFileThatIsNoRecordIsMovedAsideAndTheListStartsEmpty) {
  data.WriteBytes(SaveStoreItem::STORE_DATA, "not a data file at all");
  SaveStoreItem store;
  store.LoadIndex();
  EXPECT_TRUE(store.indexes.empty());
  EXPECT_EQ(Stored(), "");
  EXPECT_EQ(data.FileCount(), 2u) << "the damaged file is kept beside the new one";
  store.SaveIndex(12);
  EXPECT_EQ(Stored(), "12,");
}

}  // namespace
