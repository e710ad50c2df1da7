// The economy's part of the main scene's start-up: the player record is loaded before anything
// else, the boards when the scene starts, and the leaderboard exchange begins.
#include <gtest/gtest.h>

#include <algorithm>

#include "FrameLoop.h"
#include "LocalHttpServer.h"
#include "TempDataDirectory.h"
#include "engine/platform/Settings.h"
#include "game/core/GameManager.h"
#include "game/economy/MarketDataController.h"
#include "game/economy/PlayerController.h"
#include "game/scenes/MainScene.h"

namespace {
using testing_http::LocalHttpServer;
using testing_http::RunFramesUntil;

class StartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.GetLog().StartCapture();
    ctx.GetLog().SetQuiet(true);
    // The settings point at the local server and are in place before a test loads the scene, whose
    // objects read them.
    auto& settings = ctx.Provide(std::make_unique<engine::Settings>());
    settings.Set("internetCheckUrl", server.Url("/check"));
    settings.Set("leaderboardUrl", server.Url("/lb/"));
    settings.Set("leaderboardPrivateCode", "startup-private");
    settings.Set("leaderboardPublicCode", "startup-public");
    ctx.RegisterScene(kMainSceneIndex, "Main", BuildMainScene);
  }
  bool ServerSaw(const std::string& target) {
    // The target may stand anywhere in the list of requests, so callers do not depend on the order
    // in which the exchange sends them.
    return RunFramesUntil(ctx, [&] {
      auto seen = server.Requests();
      return std::find(seen.begin(), seen.end(), target) != seen.end();
    });
  }

  LocalHttpServer server;
  engine::Context ctx;
  testing_data::TempDataDirectory data{ctx};
};

TEST_F(StartUp, ThePlayerIsLoadedTheBoardsReadAndTheScoresExchanged) {
  ctx.LoadScene(kMainSceneIndex);
  GameManager* game = GameManager::instance();
  ASSERT_NE(game, nullptr);
  ASSERT_NE(game->playerController, nullptr);
  ASSERT_NE(game->marketDataController, nullptr);
  // At creation, before any frame.
  auto record = data.Read<PlayerData>("PlayerData");
  // The record is already on disk when LoadScene returns, and it equals the one in memory.
  ASSERT_TRUE(record);
  EXPECT_EQ(record->coins, 5000);
  EXPECT_EQ(*record, game->playerController->playerData());
  EXPECT_EQ(game->playerController->totalBetAmount, 0);

  const auto& boards = game->marketDataController->marketData;
  ASSERT_GE(boards.size(), 4u);
  // The board files separate the two stages: none for the first board after loading, one for each
  // board after the first frame.
  EXPECT_FALSE(data.Exists(boards[0].name + "Market"));
  ctx.Frame(1 / 60.f);
  for (const MarketData& board : boards) EXPECT_TRUE(data.Exists(board.name + "Market")) << board.name;

  EXPECT_TRUE(ServerSaw("/lb/startup-public/pipe"));
  // The score posted is the coin count, under the name just stored in the record.
  EXPECT_TRUE(ServerSaw("/lb/startup-private/add-pipe/" + *record->playerName + "/5000"));
}

TEST_F(StartUp, ARestartLoadsWhatThePreviousRunSaved) {
  ctx.LoadScene(kMainSceneIndex);
  PlayerController* player = GameManager::instance()->playerController;
  // 5000 + 100 gives the 5100 expected below. Nothing here saves the player explicitly, so AddCoin
  // must do it, whereas the changed lock needs the SaveMarketData call.
  player->AddCoin(100);
  GameManager::instance()->marketDataController->marketData[1].isLock = false;
  GameManager::instance()->marketDataController->SaveMarketData();
  // A copy is taken because the second load replaces this player controller.
  const std::string name = *player->playerData().playerName;

  ctx.LoadScene(kMainSceneIndex);
  GameManager* game = GameManager::instance();
  EXPECT_EQ(game->playerController->playerData().coins, 5100);
  EXPECT_EQ(game->playerController->playerData().playerName, name);
  // The saved lock is checked after this frame, since the boards are read when the scene starts
  // and not at its creation.
  ctx.Frame(1 / 60.f);
  EXPECT_FALSE(game->marketDataController->marketData[1].isLock);
  EXPECT_TRUE(ServerSaw("/lb/startup-private/add-pipe/" + name + "/5100"));
}

TEST_F(StartUp, EnteringTheBoardSelectionZeroesTheTallies) {
  ctx.LoadScene(kMainSceneIndex);
  GameManager* game = GameManager::instance();
  PlayerController* player = game->playerController;
  player->prizeGiven = 10;
  player->prizeTaken = 20;
  player->totalBetAmount = 30;
  // Entering the store leaves the tallies alone, which shows that the reset belongs to LevelMenu
  // and not to every change of state.
  game->SetGameState(GameState::Store);
  EXPECT_EQ(player->totalBetAmount, 30);
  game->SetGameState(GameState::LevelMenu);
  EXPECT_EQ(player->prizeGiven, 0);
  EXPECT_EQ(player->prizeTaken, 0);
  EXPECT_EQ(player->totalBetAmount, 0);
}

}  // namespace
