// The game's data files against the .NET serialiser of Mono: files it writes load with Utils,
// files Utils saves it reads back. Skipped where Mono is not installed.
#include <gtest/gtest.h>

#include <filesystem>

#include "MonoPeer.h"
#include "engine/core/Context.h"
#include "engine/platform/Paths.h"
#include "game/core/Records.h"
#include "game/core/Utils.h"

namespace {
namespace fs = std::filesystem;
using Common::Utils;
using testing_mono::MonoPeer;

// Each test gets a temporary directory of its own with a Data folder, and the provided Paths send
// Utils there. The C# peer is compiled afresh from GameRecords.cs into the same directory, so
// nothing carries over between tests.
class MonoInterop : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!MonoPeer::Installed()) GTEST_SKIP() << "mcs and mono are not installed (Debian: mono-mcs, mono-runtime)";
    std::string pattern = (fs::temp_directory_path() / "quorvella-mono-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the string holds the real path only after this call.
    // Until root is assigned below it stays empty, which TearDown relies on.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    fs::create_directories(root / "Data");
    engine::Paths paths;
    paths.dataDirectory = root.string();
    ctx.Provide(std::make_unique<engine::Paths>(paths));
    peer = std::make_unique<MonoPeer>(std::string(QUORVELLA_SOURCE_DIR) + "/tests/game/core/interop/GameRecords.cs", root.string());
    ASSERT_TRUE(peer->Built()) << peer->Error();
  }
  void TearDown() override {
    // gtest calls TearDown even after SetUp has skipped or failed. On a skip root is still empty
    // and there is no directory to remove.
    if (!root.empty()) fs::remove_all(root);
  }

  engine::Context ctx;
  fs::path root;
  std::unique_ptr<MonoPeer> peer;
};

TEST_F(MonoInterop, FilesTheDotNetSerialiserWritesLoad) {
  // The peer writes straight into Data because Load, given a bare name, looks for the file there.
  ASSERT_EQ(peer->Run({"write", (root / "Data").string()}).status, 0);
  PlayerData player, noName;
  SaveMarketData market;
  SaveItem store;
  SaveDaily daily;
  EXPECT_TRUE(Utils::Load("PlayerData", player));
  EXPECT_TRUE(Utils::Load("NoName", noName));
  EXPECT_TRUE(Utils::Load("GoldMarket", market));
  EXPECT_TRUE(Utils::Load("StoreData", store));
  EXPECT_TRUE(Utils::Load("DailyRewardTime", daily));
  EXPECT_EQ(player, (PlayerData{42, false, true, true, "Zoë 7", 2147483647}));
  // A null .NET string has to arrive as nullopt, not as an empty name.
  EXPECT_EQ(noName, (PlayerData{1, false, false, false, std::nullopt, 0}));
  EXPECT_EQ(market, (SaveMarketData{2, 70000, 100000, 30, true}));
  EXPECT_EQ(store.indexes, "0,5,11,");
  engine::DateTime time = engine::DateTime::FromCivil(2027, 3, 4, 5, 6, 7, engine::DateTimeKind::Local);
  // FromCivil takes whole seconds, so the 890 ms are added in ticks of 100 ns: 890 * 10'000 =
  // 8,900,000.
  time.ticks += 890 * 10'000;
  EXPECT_EQ(daily, (SaveDaily{time, 6, 4, true, -86399}));
}

TEST_F(MonoInterop, FilesUtilsSavesTheDotNetSerialiserReads) {
  engine::DateTime time = engine::DateTime::FromCivil(2026, 12, 31, 23, 59, 58, engine::DateTimeKind::Local);
  Utils::Save("PlayerData", PlayerData{5000, true, false, true, "Player0001", -3});
  Utils::Save("NoName", PlayerData{0, false, false, false, std::nullopt, 0});
  Utils::Save("BronzeMarket", SaveMarketData{0, 12500, 12500, 60, false});
  Utils::Save("StoreData", SaveItem{"3,12,"});
  Utils::Save("DailyRewardTime", SaveDaily{time, 1, 0, false, 3600});
  std::vector<std::string> args = {"read"};
  for (const char* name : {"PlayerData", "NoName", "BronzeMarket", "StoreData", "DailyRewardTime"}) args.push_back(Utils::FilePath(name));
  testing_mono::PeerRun read = peer->Run(args);
  ASSERT_EQ(read.status, 0) << read.out;
  // The peer prints one line per file in the order of its arguments, so the whole output is
  // compared as one string. True and False are .NET's spelling of booleans, and the ticks and the
  // Local kind show that the time survived unchanged.
  EXPECT_EQ(read.out,
            "PlayerData 5000 True False True Player0001 -3\n"
            "PlayerData 0 False False False <null> 0\n"
            "SaveMarketData 0 12500 12500 60 False\n"
            "SaveItem 3,12,\n"
            "SaveDaily " + std::to_string(time.ticks) + " Local 1 0 False 3600\n");
}

}  // namespace
