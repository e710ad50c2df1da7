// The game's own leaderboard client against the real service, as a player's game meets it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "FrameLoop.h"
#include "ServerProcess.h"
#include "engine/core/Context.h"
#include "engine/platform/Settings.h"
#include "game/online/LeaderboardManager.h"

namespace {
using namespace testing_leaderboard;
using testing_http::RunFramesUntil;

// Keeps the order of `scores`, so comparing the result with a literal list checks the ranking as
// well as the entries.
std::vector<std::pair<std::string, int>> Pairs(const std::vector<UserScore>& scores) {
  std::vector<std::pair<std::string, int>> pairs;
  for (const UserScore& s : scores) pairs.emplace_back(s.name, s.score);
  return pairs;
}
using List = std::vector<std::pair<std::string, int>>;

// Removed last, once the server has stopped.
struct TemporaryDirectory {
  // mkdtemp fills in the X's inside `pattern`, which then holds the real name. When it fails
  // `path` stays empty, and SetUp stops the test there.
  TemporaryDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "leaderboard-game-XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~TemporaryDirectory() { std::filesystem::remove_all(path); }
  std::string path;
};

// Members are destroyed in reverse order of declaration: the context, then the server process,
// then the directory. Reordering them could remove the database under a running server.
class GameClient : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(directory.path.empty());
    server = std::make_unique<ServerProcess>(directory.path + "/scores.db", std::vector<std::string>{"--burst", "0"});
    ctx.GetLog().SetQuiet(true);
    auto settings = std::make_unique<engine::Settings>();
    settings->Set("leaderboardUrl", server->BaseUrl());
    settings->Set("leaderboardPrivateCode", kPrivateCode);
    settings->Set("leaderboardPublicCode", kPublicCode);
    // The settings are filled in before they are moved away, and are in the context before the
    // manager is created, so it finds them whenever it looks.
    ctx.Provide(std::move(settings));
    manager = scene.CreateObject("Leaderboard")->AddComponent<LeaderboardManager>();
    manager->OnFinishDownloadScores.AddListener(manager, [this] { ++downloads; });
  }
  // Posts one score and runs frames until the reply shows in dataScores. The reset matters: a
  // leftover "OK" would satisfy the next call's wait before its own reply came. A failed ASSERT
  // leaves only this helper, not the test.
  void Added(const std::string& name, int score) {
    manager->AddScoreWithPipe(name, score);
    ASSERT_TRUE(RunFramesUntil(ctx, [&] { return manager->dataScores == "OK"; }));
    manager->dataScores.reset();
  }
  void Downloaded() {
    // Counted before the request goes out, so an earlier download cannot end the wait.
    const int before = downloads;
    manager->GetScores();
    ASSERT_TRUE(RunFramesUntil(ctx, [&] { return downloads > before; }));
  }

  TemporaryDirectory directory;
  std::unique_ptr<ServerProcess> server;
  engine::Context ctx;  // goes first, closing its connections, so the server stops at once
  engine::Scene& scene = ctx.CreateEmptyScene();
  LeaderboardManager* manager = nullptr;
  int downloads = 0;
};

TEST_F(GameClient, PostsAndReadsEveryTier) {
  Added("Ann", 100000);
  Added("Mia", 100001);
  Added("Bob", 1000000);
  Added("Zed", 1000001);
  Added("Neg", -5);
  Added("a/b|c", 7);  // cleaned by the game before it is sent
  Downloaded();
  // The scores sit on both sides of each limit: 100000 is still in the lowest tier and 100001 in
  // the middle one, 1000000 in the middle and 1000001 in the top one. Each tier comes back highest
  // first, whatever the posting order.
  EXPECT_EQ(Pairs(manager->AlipinScores()), (List{{"Ann", 100000}, {"abc", 7}, {"Neg", -5}}));
  EXPECT_EQ(Pairs(manager->MiddleClassScores()), (List{{"Bob", 1000000}, {"Mia", 100001}}));
  EXPECT_EQ(Pairs(manager->MillionaireScores()), (List{{"Zed", 1000001}}));
  EXPECT_TRUE(manager->IsNameAlreadyExist("abc"));
  EXPECT_FALSE(manager->IsNameAlreadyExist("ann"));
}

TEST_F(GameClient, RenamesByDeletingThenAdding) {
  Added("Old Name", 5000);
  bool deleted = false;
  manager->DeleteUser("Old Name", [&] { deleted = true; });
  // The delete has to be answered before the new name is posted, as the final list is meant to
  // show both steps in effect.
  ASSERT_TRUE(RunFramesUntil(ctx, [&] { return deleted; }));
  Added("New Name", 5000);
  Downloaded();
  EXPECT_EQ(Pairs(manager->AlipinScores()), (List{{"New Name", 5000}}));
}

TEST_F(GameClient, ReadsOnePlayer) {
  Added("Zo\xc3\xab", 42);
  // A second player, so that a reply holding the whole list would fail the comparison below.
  Added("Other", 1);
  const int before = downloads;
  manager->GetSingleScore("Zo\xc3\xab");
  ASSERT_TRUE(RunFramesUntil(ctx, [&] { return downloads > before; }));
  auto scores = manager->ToScoreArray();
  ASSERT_TRUE(scores);
  EXPECT_EQ(Pairs(*scores), (List{{"Zo\xc3\xab", 42}}));
}

}  // namespace
