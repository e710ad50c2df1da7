/*
 * Exercises saving and loading of game records through real files in a temporary directory that
 * the fixture creates and removes. A load fills the caller's record and returns true, or returns
 * false, leaves the record alone and, when there is a data directory, writes that record as the
 * new file. What cannot be read is first moved aside under a name built from the fixed clock.
 * Later tests cover batches, which hold writes back until they are committed, and a journal that
 * the next start completes or rolls back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "MessageBytes.h"
#include "engine/core/Context.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/FileTransaction.h"
#include "game/core/Records.h"
#include "game/core/SaveBatch.h"
#include "game/core/Utils.h"

namespace {
namespace fs = std::filesystem;
using Common::Utils;

// Fixed so that the names of files moved aside are predictable: this time gives the suffix
// 20261223-103005.
const engine::DateTime kNow = engine::DateTime::FromCivil(2026, 12, 23, 10, 30, 5, engine::DateTimeKind::Local);

class UtilsDataFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X characters in this buffer with the name it made, so the pattern
    // must be writable and root is taken from it afterwards.
    std::string pattern = (fs::temp_directory_path() / "quorvella-data-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    engine::Paths paths;
    paths.dataDirectory = root.string();
    ctx.Provide(std::make_unique<engine::Paths>(paths));
    ctx.SetClock(std::make_unique<engine::ManualClock>(kNow));
    ctx.GetLog().StartCapture();
    ctx.GetLog().SetQuiet(true);
  }
  void TearDown() override { fs::remove_all(root); }

  fs::path DataFile(const std::string& name) const { return root / "Data" / (name + ".dat"); }
  void Put(const std::string& name, const std::string& bytes) const {
    fs::create_directories(root / "Data");
    std::ofstream(DataFile(name), std::ios::binary) << bytes;
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(root / "Data")) names.push_back(e.path().filename().string());
    // Directory iteration has no defined order, so the names are sorted for the exact list
    // comparisons.
    std::sort(names.begin(), names.end());
    return names;
  }

  engine::Context ctx;
  fs::path root;
};

TEST_F(UtilsDataFile, PathsFollowTheDataDirectory) {
  EXPECT_EQ(Utils::dataPath(), root.string() + "/Data/");
  EXPECT_EQ(Utils::FilePath("PlayerData"), root.string() + "/Data/PlayerData.dat");
  EXPECT_EQ(Utils::FILE_EXTENSION, ".dat");
}

TEST_F(UtilsDataFile, SaveCreatesTheDirectoryAndLoadReadsTheRecordBack) {
  EXPECT_FALSE(Utils::HasDataDirectory());
  EXPECT_FALSE(Utils::IsFileExisting("BronzeMarket"));
  const SaveMarketData saved{2, 900, 12500, 45, true};
  Utils::Save("BronzeMarket", saved);
  EXPECT_TRUE(Utils::HasDataDirectory());
  EXPECT_TRUE(Utils::IsFileExisting("BronzeMarket"));
  EXPECT_EQ(Entries(), std::vector<std::string>{"BronzeMarket.dat"});  // no temporary file left
  SaveMarketData loaded;
  EXPECT_TRUE(Utils::Load("BronzeMarket", loaded));
  EXPECT_EQ(loaded, saved);
  EXPECT_TRUE(ctx.GetLog().Captured().empty());
}

TEST_F(UtilsDataFile, LoadOfAMissingFileCreatesItFromTheGivenRecord) {
  PlayerData fresh{5000, true, true, false, "Player0042", 0};
  EXPECT_FALSE(Utils::Load("PlayerData", fresh));
  EXPECT_EQ(fresh, (PlayerData{5000, true, true, false, "Player0042", 0}));
  ASSERT_TRUE(fs::exists(DataFile("PlayerData")));
  // Differs from fresh in every field, so a field that the load failed to fill would show up in
  // the comparison below.
  PlayerData again{1, false, false, true, std::nullopt, 9};
  EXPECT_TRUE(Utils::Load("PlayerData", again));
  EXPECT_EQ(again, fresh);
}

TEST_F(UtilsDataFile, AShorterSaveOverALongerFileLeavesALoadableFile) {
  // The 300-character name makes the first file much longer than the second; the size check below
  // proves that the old tail is gone and not merely ignored.
  Utils::Save("PlayerData", PlayerData{1, true, true, false, std::string(300, 'n'), 2});
  const auto longSize = fs::file_size(DataFile("PlayerData"));
  const PlayerData shorter{3, false, true, true, "ab", 4};
  Utils::Save("PlayerData", shorter);
  EXPECT_LT(fs::file_size(DataFile("PlayerData")), longSize);
  PlayerData loaded;
  EXPECT_TRUE(Utils::Load("PlayerData", loaded));
  EXPECT_EQ(loaded, shorter);
}

// Files written in place by the original layout may carry old bytes after the message end.
TEST_F(UtilsDataFile, LoadIgnoresOldBytesAfterTheMessageEnd) {
  // Forty extra bytes follow a complete message. The load must stop at the message end and count
  // the file as good, not as damaged.
  Put("DailyRewardTime", testing_nrbf::ReadFixture("DailyRewardTime.dat") + std::string(40, '\x5a'));
  SaveDaily daily;
  EXPECT_TRUE(Utils::Load("DailyRewardTime", daily));
  // The expected time is 10:30:00, five seconds before the test clock, so it can only have come
  // from the file.
  EXPECT_EQ(daily, (SaveDaily{engine::DateTime::FromCivil(2026, 12, 23, 10, 30, 0, engine::DateTimeKind::Local), 1, 1, false, -3600}));
}

TEST_F(UtilsDataFile, FilesOfTheDotNetSerialiserLoad) {
  Put("StoreData", testing_nrbf::ReadFixture("StoreData.dat"));
  Put("PlayerData", testing_nrbf::ReadFixture("PlayerData-nullname.dat"));
  SaveItem store;
  PlayerData player;
  EXPECT_TRUE(Utils::Load("StoreData", store));
  EXPECT_TRUE(Utils::Load("PlayerData", player));
  EXPECT_EQ(store.indexes, "3,12,");
  EXPECT_EQ(player, (PlayerData{123, false, true, false, std::nullopt, 7}));
}

// One spoiled file: a label for the trace, the raw content and a fragment that the logged error
// must contain.
struct Damage {
  const char* name;
  std::string bytes;
  const char* reason;
};

TEST_F(UtilsDataFile, ADamagedFileIsMovedAsideLoggedAndReplacedByTheCallersRecord) {
  std::string cut = testing_nrbf::ReadFixture("PlayerData.dat");
  // The expected text for this case depends on the cut: with 200 bytes kept and 25 remaining, the
  // member name begins at byte 175 and its 31 bytes would run to byte 206.
  cut.resize(200);
  const std::vector<Damage> cases = {
      {"garbage", "not a data file", "byte 0: a message starts with a SerializedStreamHeader"},
      {"cut short", cut, "member name needs 31 bytes, 25 remain"},
      {"another record", testing_nrbf::ReadFixture("StoreData.dat"), "the record is a SaveItem, not a PlayerData"},
      {"empty", "", "byte 0:"},
  };
  int n = 0;
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.name);
    // Every pass logs one error, so the capture is cleared for the exact count of 1 below to hold
    // in each pass.
    ctx.GetLog().ClearCaptured();
    Put("PlayerData", c.bytes);
    const PlayerData callers{5000, true, true, false, "Player1234", 0};
    PlayerData data = callers;
    EXPECT_FALSE(Utils::Load("PlayerData", data));
    EXPECT_EQ(data, callers);
    // Kept, never deleted: same second, so later copies get a counter.
    const std::string aside = "PlayerData.dat.damaged-20261223-103005" + (n ? "-" + std::to_string(n) : std::string());
    ++n;
    auto kept = engine::files::Read((root / "Data" / aside).string());
    ASSERT_TRUE(kept.has_value()) << aside;
    EXPECT_EQ(*kept, c.bytes);
    ASSERT_EQ(ctx.GetLog().Captured().size(), 1u);
    const engine::LogEntry& entry = ctx.GetLog().Captured()[0];
    EXPECT_EQ(entry.level, engine::LogLevel::Error);
    EXPECT_NE(entry.message.find(DataFile("PlayerData").string()), std::string::npos) << entry.message;
    EXPECT_NE(entry.message.find(c.reason), std::string::npos) << entry.message;
    EXPECT_NE(entry.message.find(aside), std::string::npos) << entry.message;
    PlayerData reloaded;
    EXPECT_TRUE(Utils::Load("PlayerData", reloaded));
    EXPECT_EQ(reloaded, callers);
  }
  // Four damaged copies plus the live PlayerData.dat make 5 entries; a lost copy or a temporary
  // file left behind would change the count.
  EXPECT_EQ(Entries().size(), cases.size() + 1);
}

TEST_F(UtilsDataFile, ADirectoryInPlaceOfADataFileIsMovedAsideAndTheFileWritten) {
  // The nested directory makes the one in the way non-empty, and finding it under the new name
  // proves that the content moved too.
  fs::create_directories(DataFile("PlayerData") / "inside");
  const PlayerData fresh{5000, true, true, false, "Player0042", 0};
  PlayerData data = fresh;
  EXPECT_FALSE(Utils::IsFileExisting("PlayerData"));
  EXPECT_FALSE(Utils::Load("PlayerData", data));
  EXPECT_EQ(data, fresh);
  const std::string aside = "PlayerData.dat.damaged-20261223-103005";
  EXPECT_TRUE(fs::is_directory(root / "Data" / aside / "inside"));
  EXPECT_TRUE(ctx.GetLog().Contains(engine::LogLevel::Error, "a directory stands in its place"));
  EXPECT_TRUE(ctx.GetLog().Contains(engine::LogLevel::Error, (root / "Data" / aside).string()));
  PlayerData reloaded;
  EXPECT_TRUE(Utils::Load("PlayerData", reloaded));
  EXPECT_EQ(reloaded, fresh);
  Utils::Save("PlayerData", PlayerData{1, true, true, false, "Again", 0});  // later saves succeed
  EXPECT_TRUE(Utils::Load("PlayerData", reloaded));
  EXPECT_EQ(reloaded.coins, 1);
}

TEST_F(UtilsDataFile, ABatchWritesItsFilesTogetherAndSavesMadeMeanwhileJoinIt) {
  Utils::Save("PlayerData", PlayerData{5000, true, true, false, "Old", 0});
  Utils::Save("BronzeMarket", SaveMarketData{0, 12500, 12500, 60, false});
  {
    // While this batch is open, saves are queued instead of written. The pot is 12500 on disk,
    // then 100 from the plain save, then 13500 from the inner batch; the last record queued for a
    // file wins.
    Common::SaveBatch turn;
    turn.Add("PlayerData", PlayerData{4000, true, true, false, "New", 0});
    Utils::Save("BronzeMarket", SaveMarketData{0, 100, 12500, 60, false});  // a refill, say, from code called meanwhile
    {
      Common::SaveBatch inner;  // adds to the outer batch
      inner.Add("BronzeMarket", SaveMarketData{0, 13500, 12500, 60, false});
      // Committing the inner batch writes nothing yet, as the load below shows; its record waits
      // for the outer commit.
      inner.Commit();
    }
    SaveMarketData pot;
    ASSERT_TRUE(Utils::Load("BronzeMarket", pot));
    EXPECT_EQ(pot.sCurrentMoney, 12500);  // nothing written before the commit
    turn.Commit();
    Utils::Save("StoreData", SaveItem{"1,"});  // after the commit: a save of its own
  }
  PlayerData player;
  SaveMarketData pot;
  SaveItem store;
  ASSERT_TRUE(Utils::Load("PlayerData", player));
  ASSERT_TRUE(Utils::Load("BronzeMarket", pot));
  ASSERT_TRUE(Utils::Load("StoreData", store));
  EXPECT_EQ(player.coins, 4000);
  EXPECT_EQ(pot.sCurrentMoney, 13500);
  EXPECT_EQ(store.indexes, "1,");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"BronzeMarket.dat", "PlayerData.dat", "StoreData.dat"}));
}

TEST_F(UtilsDataFile, ABatchLeftWithoutCommitStillSavesItsFiles) {
  {
    // Commit is never called, so the write has to come from the batch's destructor at the closing
    // brace.
    Common::SaveBatch batch;
    batch.Add("PlayerData", PlayerData{7, true, true, false, "Early", 0});
  }
  PlayerData player;
  ASSERT_TRUE(Utils::Load("PlayerData", player));
  EXPECT_EQ(player.coins, 7);
}

// A crash during a turn's save leaves a journal: the first look at the data directory completes
// it when it is whole and rolls it back when it is not, before any file is read.
TEST_F(UtilsDataFile, TheFirstLookAtTheDataDirectoryCompletesOrRollsBackACrashedSave) {
  const engine::data::WriteResult oldPlayer = engine::data::Serialize(PlayerData{5000, true, true, false, "P", 0}, "T");
  const engine::data::WriteResult oldPot = engine::data::Serialize(SaveMarketData{0, 12500, 12500, 60, false}, "T");
  const std::vector<engine::files::FileWrite> newTurn = {
      {DataFile("PlayerData").string(), engine::data::Serialize(PlayerData{6200, true, true, false, "P", 0}, "T").bytes},
      {DataFile("BronzeMarket").string(), engine::data::Serialize(SaveMarketData{0, 11300, 12500, 60, false}, "T").bytes}};
  for (bool whole : {true, false}) {
    SCOPED_TRACE(whole ? "whole journal" : "half-written journal");
    Put("PlayerData", oldPlayer.bytes);
    Put("BronzeMarket", oldPot.bytes);
    ASSERT_EQ(engine::files::Stage(root.string(), newTurn), "");
    // The journal lies in root, beside Data and not in it, so Entries cannot show it and it needs
    // a check of its own.
    const fs::path journal = root / engine::files::kJournalName;
    if (!whole) fs::resize_file(journal, fs::file_size(journal) / 2);
    // Each pass needs its own context, because recovery happens at the first look at the data
    // directory.
    engine::Context restarted;  // the next start of the game
    restarted.Provide(std::make_unique<engine::Paths>(engine::Paths{root.string(), "", ""}));
    restarted.GetLog().SetQuiet(true);
    PlayerData player;
    SaveMarketData pot;
    ASSERT_TRUE(Utils::Load("PlayerData", player));
    ASSERT_TRUE(Utils::Load("BronzeMarket", pot));
    // Both files must agree: 6200 with 11300 is the new turn, 5000 with 12500 the old one. A mix
    // would mean a half-applied save.
    EXPECT_EQ(player.coins, whole ? 6200 : 5000);
    EXPECT_EQ(pot.sCurrentMoney, whole ? 11300 : 12500);
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"BronzeMarket.dat", "PlayerData.dat"}));
  }
}

// Stays outside the fixture, whose SetUp would provide Paths. Without them the data path is empty,
// a save writes nothing, and a load returns false with the caller's record untouched.
TEST(UtilsNoDataDirectory, SavingIsSkippedWithAnError) {
  engine::Context ctx;
  ctx.GetLog().StartCapture();
  ctx.GetLog().SetQuiet(true);
  EXPECT_EQ(Utils::dataPath(), "");
  EXPECT_FALSE(Utils::HasDataDirectory());
  SaveItem item{"1,"};
  Utils::Save("StoreData", item);
  EXPECT_TRUE(ctx.GetLog().Contains(engine::LogLevel::Error, "InValideDirectory"));
  EXPECT_FALSE(Utils::IsFileExisting("StoreData"));
  EXPECT_FALSE(Utils::Load("StoreData", item));
  EXPECT_EQ(item.indexes, "1,");
}

}  // namespace
