/*
 * Checks how the state of the boards is kept between starts of the game, how an empty pot is
 * refilled and how a board is selected. A controller begins with the configured boards, loading
 * lays the saved files over them or writes files where none are found, and saving writes one file
 * per board under the board's name. A restart is played by adding a second controller that shares
 * the data directory. Comparing memory with the file then tells what was really saved.
 */
#include "game/economy/MarketDataController.h"

#include <gtest/gtest.h>

#include <limits>

#include "TempDataDirectory.h"
#include "game/economy/BoardTable.h"

namespace {
// Serves both as the lowest possible pot and as an index far outside the list.
constexpr int kMin = std::numeric_limits<int>::min();

// The order here has to follow the fields of SaveMarketData. Name and price are left out: the name
// picks the file, and the price comes from the configuration at each start.
SaveMarketData RecordOf(const MarketData& b) { return {b.index, b.currentMoney, b.money, b.timeDuration, b.isLock}; }

class Boards : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.GetLog().StartCapture();
    ctx.GetLog().SetQuiet(true);
    controller = NewController();
  }
  // A controller of the configured boards, as a new start of the scene makes it.
  MarketDataController* NewController() {
    // Each call adds another object to the same scene. Earlier controllers stay alive, so a test
    // can compare the old state with the restarted one.
    auto* c = scene.CreateObject("Boards")->AddComponent<MarketDataController>();
    c->marketData = BoardTable::LoadConfigured(ctx);
    return c;
  }
  SaveMarketData FileOf(const std::string& name) const {
    auto record = data.Read<SaveMarketData>(name + "Market");
    // A missing file is noted as a failure, but the default record returned below lets the test go
    // on instead of ending in an access to an empty optional.
    EXPECT_TRUE(record.has_value()) << name;
    return record.value_or(SaveMarketData{});
  }

  // The context comes first because the data directory and the scene are both made from it, and it
  // is destroyed after them.
  engine::Context ctx;
  testing_data::TempDataDirectory data{ctx};
  engine::Scene& scene = ctx.CreateEmptyScene();
  MarketDataController* controller = nullptr;
};

TEST_F(Boards, TheSceneStartWritesOneFilePerBoardFromTheConfiguredValues) {
  // A copy, taken before the first frame, so that loading cannot change the values the files are
  // compared with.
  const std::vector<MarketData> configured = controller->marketData;
  ASSERT_GE(configured.size(), 4u);
  // Adding the component writes nothing; the files appear only with the frame below.
  for (const MarketData& board : configured) EXPECT_FALSE(data.Exists(board.name + "Market"));
  ctx.Frame(1 / 60.f);
  EXPECT_EQ(data.FileCount(), configured.size());
  for (const MarketData& board : configured) {
    SCOPED_TRACE(board.name);
    EXPECT_EQ(FileOf(board.name), RecordOf(board));
    EXPECT_EQ(FileOf(board.name).sID, board.index);
  }
}

TEST_F(Boards, ARestartRestoresTheSavedStateNotTheConfiguredOne) {
  controller->LoadMarketData();
  // An upgrade raises Silver's pot and refill level and lowers its duration; it is bought too.
  MarketData* silver = controller->GetMarketData(1);
  ASSERT_NE(silver, nullptr);
  // Copied before the changes, since silver points into the live list.
  const MarketData configured = *silver;
  silver->currentMoney += 20000;
  silver->money += 20000;
  silver->timeDuration -= 5;
  silver->isLock = false;
  controller->SaveMarketData();

  MarketDataController* restarted = NewController();
  // Until it loads, the new controller knows only the configuration. This makes sure that the
  // values checked below come from the file.
  EXPECT_EQ(restarted->marketData[1].currentMoney, configured.currentMoney);
  restarted->LoadMarketData();
  const MarketData& loaded = restarted->marketData[1];
  EXPECT_EQ(loaded.currentMoney, configured.currentMoney + 20000);
  EXPECT_EQ(loaded.money, configured.money + 20000);
  EXPECT_EQ(loaded.timeDuration, configured.timeDuration - 5);
  EXPECT_FALSE(loaded.isLock);
  EXPECT_EQ(loaded.price, configured.price);  // not in the file
  for (std::size_t i = 0; i < restarted->marketData.size(); ++i) {
    if (i == 1) continue;
    EXPECT_EQ(RecordOf(restarted->marketData[i]), RecordOf(controller->marketData[i])) << i;
  }
}

TEST_F(Boards, TheStoredIdIsNotReadBackAndTheIndexDoesNotNameTheFile) {
  MarketData& gold = controller->marketData[2];
  // The stored numbers all differ, so two fields swapped while loading would show. The id 9 is the
  // one value that must not arrive.
  data.Write(gold.name + "Market", SaveMarketData{9, 70, 80, 90, true});
  controller->LoadMarketData();
  EXPECT_EQ(gold.index, 2);
  EXPECT_EQ(RecordOf(gold), (SaveMarketData{2, 70, 80, 90, true}));
  // The changed index goes into the record but not into the file name: no further file appears.
  gold.index = 7;
  controller->SaveMarketData();
  EXPECT_EQ(FileOf(gold.name), (SaveMarketData{7, 70, 80, 90, true}));
  EXPECT_EQ(data.FileCount(), controller->marketData.size());
}

// A turn refills a pot that falls to 0 or below before it saves, so a file with a negative pot or
// refill level was made outside the game: the board starts afresh and the file is kept aside.
TEST_F(Boards, ANegativePotOrRefillLevelIsADamagedFile) {
  const struct {
    SaveMarketData stored;
    const char* reason;
  } cases[] = {{{0, -6098, 12500, 60, false}, "a negative pot (-6098)"},
               {{0, 100, -1, 60, false}, "a negative refill level (-1)"},
               {{0, kMin, kMin, 60, false}, "a negative pot"}};
  std::size_t kept = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    ctx.GetLog().ClearCaptured();
    // A new controller per case starts from the configured values, which are what a damaged file
    // must fall back to.
    MarketDataController* fresh = NewController();
    const MarketData configured = fresh->marketData[0];
    data.Write(configured.name + "Market", c.stored);
    fresh->LoadMarketData();
    EXPECT_EQ(RecordOf(fresh->marketData[0]), RecordOf(configured));
    EXPECT_EQ(FileOf(configured.name), RecordOf(configured));
    EXPECT_TRUE(ctx.GetLog().Contains(engine::LogLevel::Error, c.reason));
    EXPECT_TRUE(ctx.GetLog().Contains(engine::LogLevel::Error, "moved to"));
    // Each round leaves one more file set aside: with four boards there are 5 files after the
    // first case, 6 after the second and 7 after the third.
    EXPECT_EQ(data.FileCount(), fresh->marketData.size() + ++kept);
  }
}

TEST_F(Boards, RenamingABoardStartsItAfreshAndLeavesTheOldFile) {
  controller->LoadMarketData();
  const std::string oldName = controller->marketData[0].name;
  controller->marketData[0].currentMoney = 1;
  controller->SaveMarketData();

  MarketDataController* restarted = NewController();
  restarted->marketData[0].name = "Copper";
  restarted->LoadMarketData();
  // The old controller's pot was set to 1, so its refill level stands in for the configured pot;
  // the shipped boards start with both equal.
  EXPECT_EQ(restarted->marketData[0].currentMoney, controller->marketData[0].money);  // the configured pot
  EXPECT_EQ(FileOf("Copper").sCurrentMoney, restarted->marketData[0].currentMoney);
  EXPECT_EQ(FileOf(oldName).sCurrentMoney, 1);
}

// The turn's payout calls ShowReward for a pot that ended at 0 or below.
TEST_F(Boards, ARefillSetsThePotToItsRefillLevelAndSavesIt) {
  // The refill replaces the pot and does not add to it. A pot of 500 - 800 = -300 ends at the full
  // refill level, not 300 below it.
  struct Case {
    const char* what;
    int pot;
  } cases[] = {{"500 less 800 won", 500 - 800}, {"exactly 0", 0}, {"the lowest pot", kMin}};
  controller->LoadMarketData();
  for (std::size_t index = 0; index < controller->marketData.size(); ++index) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(index) + ": " + c.what);
      MarketData& board = controller->marketData[index];
      board.currentMoney = c.pot;
      controller->ShowReward(int(index));
      EXPECT_EQ(board.currentMoney, board.money);
      EXPECT_GT(board.currentMoney, 0);
      EXPECT_EQ(FileOf(board.name).sCurrentMoney, board.money);
    }
  }
}

TEST_F(Boards, ARefillSavesOnlyItsBoard) {
  controller->LoadMarketData();
  controller->marketData[0].currentMoney = 0;
  controller->marketData[1].currentMoney = 5;
  controller->ShowReward(0);
  // Board 1 has 5 in memory, but its file keeps the full pot written by the load, because
  // refilling board 0 saves no other board.
  EXPECT_EQ(FileOf(controller->marketData[1].name).sCurrentMoney, controller->marketData[1].money);  // still the old
}

TEST_F(Boards, SelectionFollowsTheIndexAndRefusesOneOutsideTheList) {
  EXPECT_EQ(controller->selectedMarket(), nullptr);
  controller->SetSelectedMarket(2);
  ASSERT_NE(controller->selectedMarket(), nullptr);
  EXPECT_EQ(controller->selectedMarket(), controller->GetMarketData(2));
  EXPECT_EQ(controller->selectedMarket()->index, 2);
  // Reading the selection while there is none logs nothing, which the count of messages below
  // depends on.
  EXPECT_TRUE(ctx.GetLog().Captured().empty());

  const int size = int(controller->marketData.size());
  // One below the list, the first index past its end, and the lowest int.
  for (int outside : {-1, size, kMin}) {
    SCOPED_TRACE(outside);
    ctx.GetLog().ClearCaptured();
    EXPECT_EQ(controller->GetMarketData(outside), nullptr);
    controller->ShowReward(outside);
    controller->SetSelectedMarket(outside);
    EXPECT_EQ(controller->selectedMarket(), nullptr);
    // One message for each of the three calls that were given the index. Reading the empty
    // selection adds none.
    EXPECT_EQ(ctx.GetLog().Captured().size(), 3u);
    // Selects a real board again, so the next round shows that a refused index clears a selection
    // and does not merely leave it empty.
    controller->SetSelectedMarket(3);
  }
}

}  // namespace
