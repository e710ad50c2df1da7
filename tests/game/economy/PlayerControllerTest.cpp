/*
 * Checks the player's record: how it is created, loaded, changed, saved and posted to the
 * leaderboard. Each test drives a real controller against a temporary data directory and a local
 * HTTP server, then compares three things: the record in memory, the record in the file and the
 * requests the server received. That separates calls that save and post, such as AddCoin and the
 * paying rewards, from those that change memory only, such as AddGold and ReturnBet. Generated
 * names are foretold by a second random generator with the same seed.
 */
#include "game/economy/PlayerController.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <set>

#include "FrameLoop.h"
#include "LocalHttpServer.h"
#include "TempDataDirectory.h"
#include "engine/platform/Settings.h"
#include "game/core/AudioManager.h"
#include "game/online/LeaderboardManager.h"

namespace {
using testing_http::LocalHttpServer;
using testing_http::RunFrames;
using testing_http::RunFramesUntil;

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();
// Shared by the context's generator and the reference generators in the tests, which therefore
// give the same digits as long as both make the same number of draws.
constexpr std::uint64_t kSeed = 20261223;
const std::string kPrivate = "player-test-private";

// The name four draws of Range(0, 9) give.
std::string NameFrom(engine::Random& random) {
  std::string name = "Player";
  // Range leaves out its upper end, so the digits run from 0 to 8.
  for (int i = 0; i < 4; ++i) name += std::to_string(random.Range(0, 9));
  return name;
}

// Gives each test a fresh context, scene, data directory and server, with the leaderboard pointed
// at that server. Load is left to the tests, because several of them first put a record in place.
class Player : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.GetLog().StartCapture();
    ctx.GetLog().SetQuiet(true);
    // Nothing may draw from this generator between here and a test's first Load, or the names
    // would no longer match the reference.
    ctx.GetRandom().Seed(kSeed);
    auto& settings = ctx.Provide(std::make_unique<engine::Settings>());
    // The leaderboard settings are in place before the manager is added, and the posts go to the
    // local server.
    settings.Set("leaderboardUrl", server.Url("/lb/"));
    settings.Set("leaderboardPrivateCode", kPrivate);
    settings.Set("leaderboardPublicCode", "player-test-public");
    auto* managers = scene.CreateObject("Managers");
    managers->AddComponent<LeaderboardManager>();
    player = managers->AddComponent<PlayerController>();
  }

  // Reads the file anew on each call, so it shows what was saved and not what the controller holds
  // in memory.
  PlayerData FileRecord() const {
    auto record = data.Read<PlayerData>("PlayerData");
    EXPECT_TRUE(record.has_value());
    return record.value_or(PlayerData{});
  }
  // The score posts the service has received.
  std::vector<std::string> Posts() const { return server.Requests(); }
  std::string Post(const std::string& name, int coins) const {
    // For a player Ann with 5250 coins this is /lb/player-test-private/add-pipe/Ann/5250.
    return "/lb/" + kPrivate + "/add-pipe/" + name + "/" + std::to_string(coins);
  }
  // Frames until the service has received `count` posts, then a few more to show no others come.
  void SettlePosts(std::size_t count) {
    // With a count of 0 the condition holds at once, and the five frames below are the whole check
    // that nothing is posted.
    EXPECT_TRUE(RunFramesUntil(ctx, [&] { return Posts().size() >= count; }));
    RunFrames(ctx, 5);
    EXPECT_EQ(Posts().size(), count);
  }

  // Declared before the context so that it is destroyed after it: the server is still there while
  // the context shuts down.
  LocalHttpServer server;
  engine::Context ctx;
  testing_data::TempDataDirectory data{ctx};
  engine::Scene& scene = ctx.CreateEmptyScene();
  PlayerController* player = nullptr;
};

TEST_F(Player, TheFirstStartWritesANewPlayer) {
  EXPECT_FALSE(data.Exists("PlayerData"));
  player->Load();
  engine::Random reference(kSeed);
  // Coins come first and gold last. A new player has 5000 coins, both sounds on and no login.
  const PlayerData expected{5000, true, true, false, NameFrom(reference), 0};
  EXPECT_EQ(FileRecord(), expected);
  EXPECT_EQ(player->playerData(), expected);
  // "Player" has six letters and four digits follow, which is also why the digits start at
  // position 6.
  ASSERT_EQ(expected.playerName->size(), 10u);
  for (char digit : expected.playerName->substr(6)) EXPECT_TRUE(digit >= '0' && digit <= '8') << digit;
  EXPECT_TRUE(AudioManager::Instance().isBGMOn());
  EXPECT_TRUE(AudioManager::Instance().isSFXOn());
  SettlePosts(0);  // loading posts nothing
}

// Each Load draws four digits whether it uses them or not; 9 is never drawn.
TEST_F(Player, NameDigitsAreDrawnOnEveryLoadFromZeroToEight) {
  engine::Random reference(kSeed);
  std::set<char> seen;
  for (int load = 0; load < 300; ++load) {
    // Loads 1, 4, 7 and so on find a stored name and ignore their draw. If Load skipped the draw
    // for them, the next unnamed load would get other digits than the reference.
    const bool named = load % 3 == 1;
    data.Write("PlayerData", PlayerData{1, true, true, false, named ? "Kept" : "", 0});
    // Drawn on every round, also when the name is kept, to stay in step with the controller.
    const std::string drawn = NameFrom(reference);
    player->Load();
    ASSERT_EQ(player->playerData().playerName, named ? "Kept" : drawn) << "load " << load;
    for (char digit : drawn.substr(6)) seen.insert(digit);
  }
  // An exact comparison: it fails if a 9 turns up and also if one of the other digits never does.
  EXPECT_EQ(seen, (std::set<char>{'0', '1', '2', '3', '4', '5', '6', '7', '8'}));
}

TEST_F(Player, AStoredRecordIsLoadedAndItsSoundSwitchesApplied) {
  // The four records cover every pair of sound switches, and coins and gold reach both 0 and the
  // largest int.
  const PlayerData stored[] = {{123, false, false, true, "Ann", 7},
                               {4, true, false, false, "Bob", kMax},
                               {kMax, false, true, true, "Cid", 0},
                               {0, true, true, false, "Dee", 1}};
  for (const PlayerData& record : stored) {
    SCOPED_TRACE(*record.playerName);
    data.Write("PlayerData", record);
    player->Load();
    EXPECT_EQ(player->playerData(), record);
    // The audio manager is one shared instance that keeps its state between rounds. At least one
    // switch differs from record to record, so settings left over from the round before would be
    // noticed.
    EXPECT_EQ(AudioManager::Instance().isBGMOn(), record.isBGMOn);
    EXPECT_EQ(AudioManager::Instance().isSFXOn(), record.isSFXOn);
    EXPECT_EQ(FileRecord(), record);  // loading writes nothing
  }
}

TEST_F(Player, AnUnnamedRecordGetsANameThatTheNextSaveWrites) {
  // A missing name and an empty one are stored differently, but both count as unnamed.
  const std::optional<std::string> unnamed[] = {std::nullopt, std::string()};
  engine::Random reference(kSeed);
  for (const auto& name : unnamed) {
    SCOPED_TRACE(name ? "empty" : "null");
    const PlayerData stored{900, true, false, false, name, 3};
    data.Write("PlayerData", stored);
    player->Load();
    const std::string generated = NameFrom(reference);
    EXPECT_EQ(player->playerData().playerName, generated);
    // Loading generates the name in memory only; the file stays unnamed until the save below.
    EXPECT_EQ(FileRecord(), stored);
    player->Save();
    EXPECT_EQ(FileRecord().playerName, generated);
  }
}

TEST_F(Player, ADamagedFileStartsANewPlayerAndIsKeptAside) {
  data.WriteBytes("PlayerData", "not a data file");
  player->Load();
  EXPECT_EQ(player->playerData().coins, PlayerController::INITIAL_COIN);
  EXPECT_EQ(FileRecord(), player->playerData());
  // The damaged copy and the new record written in its place.
  EXPECT_EQ(data.FileCount(), 2u);
  EXPECT_TRUE(ctx.GetLog().Contains(engine::LogLevel::Error, "moved to"));
}

// Coins or gold below 0 can only come from outside the game (every charge is checked first);
// such a record would leave the player stuck, as the purse is refilled only at exactly 0.
TEST_F(Player, ARecordWithNegativeCoinsOrGoldIsDamagedAndANewPlayerStarts) {
  const struct {
    PlayerData stored;
    const char* reason;
  } cases[] = {{{-6044, true, true, false, "Neg", 0}, "negative coins (-6044)"},
               {{100, true, true, false, "Neg", -1}, "negative gold (-1)"},
               {{kMin, true, true, false, "Neg", kMin}, "negative coins"}};
  // Stands for the player's own file. The first case sets one copy aside, which makes 2 files, and
  // each further case adds one more.
  std::size_t files = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    ctx.GetLog().ClearCaptured();
    data.Write("PlayerData", c.stored);
    player = scene.CreateObject("Again")->AddComponent<PlayerController>();
    player->Load();
    EXPECT_EQ(player->playerData().coins, PlayerController::INITIAL_COIN);
    EXPECT_EQ(player->playerData().gold, 0);
    EXPECT_EQ(FileRecord(), player->playerData());
    EXPECT_EQ(data.FileCount(), ++files);  // each damaged copy kept beside the new file
    EXPECT_TRUE(ctx.GetLog().Contains(engine::LogLevel::Error, c.reason));
    EXPECT_TRUE(ctx.GetLog().Contains(engine::LogLevel::Error, "moved to"));
  }
}

TEST_F(Player, AddCoinPostsTheNewBalanceThenSaves) {
  player->Load();
  const std::string name = *player->playerData().playerName;
  player->AddCoin(250);
  EXPECT_EQ(player->playerData().coins, 5250);
  EXPECT_EQ(FileRecord().coins, 5250);
  // Waiting here keeps the two posts apart, so the order compared at the end is certain.
  SettlePosts(1);
  // A negative amount is a charge. It may bring the purse to exactly 0, and AddCoin does not
  // refill it.
  player->AddCoin(-5250);
  EXPECT_EQ(FileRecord().coins, 0);
  SettlePosts(2);
  EXPECT_EQ(Posts(), (std::vector<std::string>{Post(name, 5250), Post(name, 0)}));
}

// Sums that leave the int range stop at its ends, where plain int addition would overflow. kMax -
// 10 plus 100 would be 90 too high and gives kMax, while kMax plus kMin is a sum within the range
// and gives -1.
TEST_F(Player, CoinsGoldAndReturnedStakesStopAtTheRangeEnds) {
  struct Case {
    int start, amount, expected;
  } cases[] = {{kMax - 10, 100, kMax}, {kMin + 5, -100, kMin}, {kMax, kMax, kMax},
               {kMin, kMin, kMin},     {5, -10, -5},           {kMax, kMin, -1}};
  player->Load();
  const std::string name = *player->playerData().playerName;
  std::vector<std::string> posts;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.amount));
    // A reference to the controller's live record, so the start values set here are what the calls
    // below work on.
    PlayerData& record = player->playerData();
    record.coins = c.start;
    player->AddCoin(c.amount);
    EXPECT_EQ(record.coins, c.expected);
    EXPECT_EQ(FileRecord().coins, c.expected);
    posts.push_back(Post(name, c.expected));
    SettlePosts(posts.size());

    record.gold = c.start;
    player->AddGold(c.amount);
    EXPECT_EQ(record.gold, c.expected);

    // Negative amounts are left out because ReturnBet gives nothing back for them; a test of its
    // own covers that.
    if (c.amount >= 0) {
      record.coins = c.start;
      player->totalBetAmount = c.amount;
      player->ReturnBet();
      EXPECT_EQ(record.coins, c.expected);
    }
  }
  // Holds one post per AddCoin. Neither AddGold nor ReturnBet has added any.
  EXPECT_EQ(Posts(), posts);
}

TEST_F(Player, RewardsAddTheirAmountsPostAndSave) {
  // An amount of 0 marks a roll outside 0 to 2, which must neither pay, save nor post.
  struct Case {
    const char* name;
    std::function<void(PlayerController&)> reward;
    int amount;
  } cases[] = {
      {"refresh", [](PlayerController& p) { p.OnFinishedPlayerRefresh(7); }, 1000},
      {"in-game video", [](PlayerController& p) { p.RewardVideoIngameCoin(); }, 2000},
      {"social login", [](PlayerController& p) { p.RewardLoggedInFBCoin(); }, 750},
      {"social share", [](PlayerController& p) { p.RewardShareFBCoin(); }, 750},
      {"menu video", [](PlayerController& p) { p.RewardAndsCoinsCoin(); }, 3000},
      {"roll 0", [](PlayerController& p) { p.RewardRoll(0); }, 300},
      {"roll 1", [](PlayerController& p) { p.RewardRoll(1); }, 3000},
      {"roll 2", [](PlayerController& p) { p.RewardRoll(2); }, 20000},
      {"roll 3", [](PlayerController& p) { p.RewardRoll(3); }, 0},
      {"roll -1", [](PlayerController& p) { p.RewardRoll(-1); }, 0},
  };
  player->Load();
  std::size_t posts = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerData& record = player->playerData();
    record.coins = 100;
    player->Save();
    // File and memory now differ, so the file tells afterwards whether the reward saved: roll 0
    // leaves 77 + 300 = 377 there, roll 3 leaves the old 100.
    record.coins = 77;  // not saved: only a reward that pays writes it
    c.reward(*player);
    EXPECT_EQ(record.coins, 77 + c.amount);
    EXPECT_EQ(FileRecord().coins, c.amount ? 77 + c.amount : 100);
    posts += c.amount ? 1 : 0;
    SettlePosts(posts);
  }
  // A new player starts with this flag off, so one of the rewards has set it, and it has lasted
  // through the later saves.
  EXPECT_TRUE(FileRecord().isLoggedInToFB);
}

TEST_F(Player, APurseAtZeroIsRefilledTo1000AndTheFileHoldsIt) {
  player->Load();
  player->playerData().coins = 0;
  player->OnFinishedPlayerRefresh(0);
  // The refresh adds 1000 to what is there, as the 77 + 1000 in the test above shows; the purse
  // ends at 1000 here because it was empty.
  EXPECT_EQ(player->playerData().coins, 1000);
  EXPECT_EQ(FileRecord().coins, 1000);
  SettlePosts(1);
  EXPECT_EQ(Posts()[0], Post(*player->playerData().playerName, 1000));
}

TEST_F(Player, GoldAndReturnedStakesWaitForTheNextSave) {
  player->Load();
  player->AddGold(5);
  player->totalBetAmount = 300;
  player->ReturnBet();
  EXPECT_EQ(player->playerData().gold, 5);
  EXPECT_EQ(player->playerData().coins, 5300);
  // Returning the stake does not clear it; Reset and Init set it back to 0.
  EXPECT_EQ(player->totalBetAmount, 300);
  EXPECT_EQ(FileRecord().gold, 0);
  EXPECT_EQ(FileRecord().coins, 5000);
  player->Save();
  EXPECT_EQ(FileRecord().gold, 5);
  EXPECT_EQ(FileRecord().coins, 5300);
  // Saving by itself posts nothing either, so the changed balance has not reached the leaderboard.
  SettlePosts(0);
}

TEST_F(Player, ANegativeOrZeroStakeGivesNothingBack) {
  player->Load();
  // The purse is not reloaded between rounds, so even one coin given or taken for any of these
  // stakes would show. The lowest int is included because it has no positive counterpart in an
  // int.
  for (int stake : {0, -50, kMin}) {
    player->totalBetAmount = stake;
    player->ReturnBet();
    EXPECT_EQ(player->playerData().coins, 5000) << stake;
    EXPECT_EQ(player->totalBetAmount, stake);
  }
}

TEST_F(Player, InitAndResetZeroTheNumericTallies) {
  const std::function<void(PlayerController&)> zeroing[] = {[](PlayerController& p) { p.Reset(); },
                                                           [](PlayerController& p) { p.Init(); }};
  for (const auto& zero : zeroing) {
    player->prizeGiven = 5;
    player->prizeTaken = 6;
    player->totalBetAmount = 7;
    // The two flags are set to true so that the checks below can show that neither call clears
    // them; only the three numbers go back to 0.
    player->win = true;
    player->draw = true;
    zero(*player);
    EXPECT_EQ(player->prizeGiven, 0);
    EXPECT_EQ(player->prizeTaken, 0);
    EXPECT_EQ(player->totalBetAmount, 0);
    EXPECT_TRUE(player->win);
    EXPECT_TRUE(player->draw);
  }
  EXPECT_TRUE(data.Exists("PlayerData"));  // Init loaded the record
}

}  // namespace
