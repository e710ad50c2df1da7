#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "MessageBytes.h"
#include "engine/core/Context.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "game/core/Records.h"
#include "game/core/Utils.h"

namespace {
namespace fs = std::filesystem;
using Common::Utils;

const engine::DateTime kNow = engine::DateTime::FromCivil(2026, 12, 23, 10, 30, 5, engine::DateTimeKind::Local);

class UtilsDataFile : public ::testing::Test {
 protected:
  void SetUp() override {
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
  PlayerData again{1, false, false, true, std::nullopt, 9};
  EXPECT_TRUE(Utils::Load("PlayerData", again));
  EXPECT_EQ(again, fresh);
}

TEST_F(UtilsDataFile, AShorterSaveOverALongerFileLeavesALoadableFile) {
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
  Put("DailyRewardTime", testing_nrbf::ReadFixture("DailyRewardTime.dat") + std::string(40, '\x5a'));
  SaveDaily daily;
  EXPECT_TRUE(Utils::Load("DailyRewardTime", daily));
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

struct Damage {
  const char* name;
  std::string bytes;
  const char* reason;
};

TEST_F(UtilsDataFile, ADamagedFileIsMovedAsideLoggedAndReplacedByTheCallersRecord) {
  std::string cut = testing_nrbf::ReadFixture("PlayerData.dat");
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
  EXPECT_EQ(Entries().size(), cases.size() + 1);
}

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
