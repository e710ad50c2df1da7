// The pause screen over a turn, through automation clicks. The turn screen is built by another
// part of the game: a stand-in screen on its slot holds the turn's stakes (300 coins on RED, as
// the turn records them) and leads to the pause.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "MenuSteps.h"
#include "TestScreen.h"
#include "engine/ads/BuiltInAdsProvider.h"
#include "game/core/AudioManager.h"
#include "game/core/Records.h"
#include "game/core/Utils.h"

namespace {

using Json = GameHarness::Json;

constexpr int kStake = 300;

// A turn in progress on board 0 with its stake placed.
struct Turn {
  Turn() : game(Options()) {
    game.Step(0.5);
    OpenBoardSelection(game);
    Go(game, "marketView0/btnSelect");
    // The stake as the turn takes it: off the coins, into the tally and the bet book, saved.
    Player().playerData().coins -= kStake;
    Player().totalBetAmount = kStake;
    Bets().GetBetData(ColorType::RED) = {ColorType::RED, kStake, true, {}};
    Player().Save();
  }
  static HarnessOptions Options() {
    HarnessOptions options;
    options.welcomeBonusTaken = true;
    options.extend = [](engine::Scene& scene) { AddTestScreen(scene, GameState::InGame, GameState::Pause); };
    return options;
  }
  engine::ads::BuiltInAdsProvider& Ads() { return *engine::ads::BuiltInAdsProvider::Of(game.Context()); }
  // Pauses and closes the interstitial that comes with it.
  void Pause() {
    Go(game, "InGamePanel/btnNext");
    ASSERT_EQ(game.State()["screen"], "Pause");
    ASSERT_TRUE(Ads().Panel().shown);
    game.Step(Ads().countdownSeconds + 0.2);
    game.Ok({{"cmd", "click"}, {"name", "btnCloseAd"}});
    game.Step(0.2);
  }
  static int SavedCoins() {
    PlayerData saved;
    Common::Utils::Load(PlayerController::PLAYER_DATA, saved);
    return saved.coins;
  }

  GameHarness game;
};

TEST(Pause, PausingStopsTheGameTimeAndAsksForAnInterstitialAndOneOfTheTwoTracks) {
  Turn turn;
  GameHarness& game = turn.game;
  game.Audio().ClearPlays();
  Go(game, "InGamePanel/btnNext");
  Json state = game.State();
  EXPECT_EQ(state["gameState"], "Pause");
  EXPECT_EQ(state["timeScale"], 0);
  auto panel = turn.Ads().Panel();
  EXPECT_TRUE(panel.shown);
  EXPECT_EQ(panel.kind, engine::ads::AdKind::Interstitial);
  EXPECT_EQ(state["ad"]["shown"], true) << "a driver sees the advertisement too";
  EXPECT_EQ(state["ad"]["kind"], "interstitial");
  EXPECT_EQ(state["ad"]["watched"], false);
  // The track drawn is (re)started from its beginning, looped.
  const auto& music = AudioManager::Instance();
  ASSERT_TRUE(music.bgm_playing.has_value());
  EXPECT_TRUE(*music.bgm_playing == "Audio/BGM0" || *music.bgm_playing == "Audio/BGM1") << *music.bgm_playing;
  EXPECT_TRUE(music.bgm_playing_loop);
  EXPECT_GE(game.Plays(*music.bgm_playing), 1);
  double gameTime = state["gameTime"].get<double>();
  game.Step(1);
  EXPECT_EQ(game.State()["gameTime"].get<double>(), gameTime) << "the game time stands still";
}

TEST(Pause, LeavingForAnythingButTheTurnGivesTheStakesBack) {
  struct Case {
    const char* button;
    const char* screen;
    int coins;
    int totalBetAmount;
    bool betsKept;
  } cases[] = {{"Resume", "InGame", 5000 - kStake, kStake, true},
               {"MainMenu", "MainMenu", 5000, kStake, true},
               {"LevelMenu", "LevelMenu", 5000, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Turn turn;  // a fresh turn for each way out
    GameHarness& g = turn.game;
    turn.Pause();
    Go(g, c.button);
    Json state = g.State();
    EXPECT_EQ(state["screen"], c.screen);
    EXPECT_EQ(state["timeScale"], 1);
    EXPECT_EQ(Coins(), c.coins);
    EXPECT_EQ(Player().totalBetAmount, c.totalBetAmount) << "the tally stays until the board selection resets it";
    EXPECT_EQ(Bets().GetBetAmount(ColorType::RED), c.betsKept ? kStake : 0);
    EXPECT_EQ(Turn::SavedCoins(), 5000 - kStake) << "nothing is saved on the way out";
  }
}

TEST(Pause, PauseAndResumeAgainAndAgainChangeNothing) {
  Turn turn;
  GameHarness& game = turn.game;
  for (int i = 0; i < 3; ++i) {
    turn.Pause();
    Go(game, "Resume");
  }
  EXPECT_EQ(game.State()["screen"], "InGame");
  EXPECT_EQ(Coins(), 5000 - kStake);
  EXPECT_EQ(Player().totalBetAmount, kStake);
  EXPECT_EQ(Bets().GetBetAmount(ColorType::RED), kStake);
}

}  // namespace
