// The rewarded advertisement for coins on the main menu and on the reward menu, over the built-in
// ads provider, with the internet check answered by a server this test starts.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "GameHarness.h"
#include "LocalHttpServer.h"
#include "MenuSteps.h"
#include "engine/ads/BuiltInAdsProvider.h"
#include "game/core/Records.h"
#include "game/core/Utils.h"

namespace {

using Json = GameHarness::Json;
using engine::ads::AdsMode;
using engine::ads::BuiltInAdsProvider;

// One screen's way to its advertisement.
struct Offer {
  // Besides labelling failures, this text picks the button to press in the offline cases, so a
  // changed name must be changed there too.
  const char* screen;
  std::function<void(GameHarness&)> ask;
};

// The main menu puts an offer popup before the advertisement, while the reward menu's button asks
// for it directly. Either way, asking leaves the advertisement up when one can be shown.
const Offer kOffers[] = {
    {"main menu",
     [](GameHarness& game) {
       game.Ok({{"cmd", "click"}, {"name", "btnRewardAndCoin"}});
       game.Step(0.3);
       Json popup = Popup(game);
       EXPECT_EQ(popup["title"], "WATCH ADS!");
       EXPECT_EQ(popup["description"], "WATCH ADS TO GET 3000 BONUS COINS!");
       EXPECT_EQ(popup["ok"], "WATCH\nAD");
       EXPECT_EQ(popup["showCancel"], false);
       EXPECT_EQ(popup["showClose"], true);
       Answer(game, "okButton");
     }},
    {"reward menu",
     [](GameHarness& game) {
       Go(game, "Play");
       game.Ok({{"cmd", "click"}, {"name", "btnWatch"}});
       game.Step(0.1);
     }},
};

class RewardedAd : public ::testing::Test {
 protected:
  // The route is in place before any game starts, so the first internet check already gets its 200
  // reply.
  void SetUp() override { server.Route("/", {200, "ok"}); }

  // Offline, the check's address stays at the harness's default, and the wait is for the game to
  // report no connection.
  std::unique_ptr<GameHarness> Start(bool online = true) {
    HarnessOptions options;
    options.welcomeBonusTaken = true;
    if (online) options.internetCheckUrl = server.Url("/");
    auto game = std::make_unique<GameHarness>(options);
    WaitForTheInternetCheck(*game, online);
    game->Step(0.5);  // the ads service initialised and the slots loaded
    return game;
  }
  // The check's reply takes real time while the frames are virtual: frames run until it is in.
  void WaitForTheInternetCheck(GameHarness& game, bool online) {
    // Online, this turns true when the request reaches the server, which is before the game has
    // handled the reply; the twenty extra frames below cover that gap.
    auto answered = [&] { return online ? !server.Requests().empty() : !GameManager::instance()->IsConnectedToInternet(); };
    // The limit is in real time and ends the wait without a failure of its own, so tests that rest
    // on the connection assert it after Start.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!answered() && std::chrono::steady_clock::now() < deadline) {
      game.Ok({{"cmd", "step"}, {"frames", 1}});
      // Virtual frames alone would race ahead of the network, so each is followed by a short real
      // pause.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    for (int i = 0; i < 20; ++i) {  // the reply is delivered in a later frame
      game.Ok({{"cmd", "step"}, {"frames", 1}});
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  static BuiltInAdsProvider& Ads(GameHarness& game) {
    BuiltInAdsProvider* ads = BuiltInAdsProvider::Of(game.Context());
    // A function returning a reference cannot use ASSERT, so it throws, and the test framework
    // reports the exception as a failure.
    if (!ads) throw std::runtime_error("the ads service was never started");
    return *ads;
  }
  // The wait follows the provider's own countdown, with 0.2 seconds to spare, so that the close
  // button is pressed only after the end.
  static void WatchToTheEnd(GameHarness& game) {
    game.Step(Ads(game).countdownSeconds + 0.2);
    game.Ok({{"cmd", "click"}, {"name", "btnCloseAd"}});
    game.Step(0.4);
  }
  // Reads the stored record into a separate object, so it shows what was saved and not what the
  // running game holds in memory.
  static int SavedCoins() {
    PlayerData saved;
    Common::Utils::Load(PlayerController::PLAYER_DATA, saved);
    return saved.coins;
  }

  testing_http::LocalHttpServer server;
};

TEST_F(RewardedAd, WatchedToTheEndItPays3000CoinsOnceAndSaysTheNewBalance) {
  for (const Offer& offer : kOffers) {
    for (int startCoins : {5000, 0}) {
      SCOPED_TRACE(std::string(offer.screen) + ", coins " + std::to_string(startCoins));
      auto game = Start();
      ASSERT_TRUE(GameManager::instance()->IsConnectedToInternet());
      // The balance is set directly in the live data once the game has started. The two starts
      // should lead to 5000 + 3000 = 8000 and 0 + 3000 = 3000.
      Player().playerData().coins = startCoins;
      offer.ask(*game);
      ASSERT_TRUE(Ads(*game).Panel().shown) << "the advertisement is up";
      EXPECT_EQ(Coins(), startCoins) << "nothing before the end";
      WatchToTheEnd(*game);
      int expected = startCoins + 3000;
      EXPECT_EQ(Coins(), expected);
      EXPECT_EQ(SavedCoins(), expected);
      Json popup = Popup(*game);
      EXPECT_EQ(popup["shown"], true);
      EXPECT_EQ(popup["title"], "CONGRATULATIONS!");
      // The balance is written without a thousands separator here, as in 8000.
      EXPECT_EQ(popup["description"], "YOU GOT 3000 COINS! YOU NOW HAVE " + std::to_string(expected) + " COINS.");
      EXPECT_EQ(popup["ok"], "OK");
      EXPECT_EQ(popup["showCancel"], false);
      Answer(*game, "okButton");
      // Three more seconds give a second payment time to show up.
      game->Step(3);
      EXPECT_EQ(Coins(), expected) << "paid once";
    }
  }
}

// One game is kept for all three rounds, so another advertisement must be ready each time the last
// one has closed. The balance goes 8000, 11000, 14000.
TEST_F(RewardedAd, EachAdvertisementWatchedPaysAgain) {
  auto game = Start();
  Go(*game, "Play");
  for (int watched = 1; watched <= 3; ++watched) {
    game->Ok({{"cmd", "click"}, {"name", "btnWatch"}});
    game->Step(0.1);
    ASSERT_TRUE(Ads(*game).Panel().shown) << "advertisement " << watched;
    WatchToTheEnd(*game);
    // The congratulation popup is answered before the next round presses the watch button again.
    Answer(*game, "okButton");
    EXPECT_EQ(Coins(), 5000 + 3000 * watched);
  }
}

// Nothing is paid and nothing is said when the advertisement is skipped, when showing it fails
// (its callback gets -1), or when none is asked for.
TEST_F(RewardedAd, NothingIsPaidWhenTheAdvertisementIsSkippedOrFailsOrIsNotAskedFor) {
  struct Case {
    const char* name;
    bool online;
    std::function<void(GameHarness&)> spoil;  // before the request
    std::function<void(GameHarness&)> after;  // after it
    const char* popupTitle;                   // what is on the screen afterwards, "" for nothing
  } cases[] = {
      {"skipped", true, nullptr,
       [](GameHarness& game) {
         game.Step(1);
         game.Ok({{"cmd", "click"}, {"name", "btnSkipAd"}});
         game.Step(0.5);
       },
       ""},
      {"showing fails", true, [](GameHarness& game) { Ads(game).SetMode(AdsMode::Fail); },
       [](GameHarness& game) { game.Step(0.5); }, ""},
      {"offline", false, nullptr, [](GameHarness& game) { game.Step(0.3); }, "NO CONNECTION!"},
  };
  for (const Case& c : cases) {
    for (const Offer& offer : kOffers) {
      SCOPED_TRACE(std::string(c.name) + ", " + offer.screen);
      auto game = Start(c.online);
      ASSERT_EQ(GameManager::instance()->IsConnectedToInternet(), c.online);
      // Start has already loaded the slots by now, so a mode set here affects the showing and not
      // the loading. An empty function means there is nothing to change.
      if (c.spoil) c.spoil(*game);
      // The offer's own steps expect the advertisement to be on its way, but offline the press
      // brings up the connection message instead, so the button is pressed directly.
      if (c.online) {
        offer.ask(*game);
      } else {
        if (std::string(offer.screen) == "reward menu") Go(*game, "Play");
        game->Ok({{"cmd", "click"}, {"name", std::string(offer.screen) == "main menu" ? "btnRewardAndCoin" : "btnWatch"}});
      }
      c.after(*game);
      // Runs past a whole countdown, so that a payment arriving late would still be caught by the
      // balance check.
      game->Step(Ads(*game).countdownSeconds + 1);
      EXPECT_FALSE(Ads(*game).Panel().shown);
      EXPECT_EQ(Coins(), 5000);
      Json popup = Popup(*game);
      if (*c.popupTitle) {
        EXPECT_EQ(popup["title"], c.popupTitle);
        EXPECT_EQ(popup["description"], "YOU ARE NOT CONNECTED TO THE INTERNET");
        EXPECT_EQ(popup["ok"], "OK");
        EXPECT_EQ(popup["showCancel"], false);
        EXPECT_EQ(popup["showClose"], true);
      } else {
        EXPECT_FALSE(popup["shown"]) << popup.dump();
      }
    }
  }
}

TEST_F(RewardedAd, ClosingTheOfferAsksForNoAdvertisement) {
  auto game = Start();
  game->Ok({{"cmd", "click"}, {"name", "btnRewardAndCoin"}});
  game->Step(0.3);
  // The offer is turned down with its close button; the second that follows gives an advertisement
  // time to appear if one had been requested.
  Answer(*game, "closeButton");
  game->Step(1);
  EXPECT_FALSE(Ads(*game).Panel().shown);
  EXPECT_EQ(Coins(), 5000);
}

// A fresh turn with an empty purse offers an advertisement for 2000 coins, online only; it pays
// once watched to the end, and nothing when showing it fails.
TEST_F(RewardedAd, AnEmptyPurseOnAFreshTurnOffersTheTurnsAdvertisement) {
  struct Case {
    const char* name;
    bool online;
    int coins;
    // Where this is false the case ends after the button check, so the mode and the final balance
    // of that row are not used.
    bool offered;
    AdsMode mode;
    int coinsAfter;
  } cases[] = {{"watched", true, 0, true, AdsMode::Fill, 2000},
               {"showing fails", true, 0, true, AdsMode::Fail, 0},
               {"offline", false, 0, false, AdsMode::Fill, 0},
               {"coins left", true, 10, false, AdsMode::Fill, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto game = Start(c.online);
    // The purse is set before the board is entered, because the offer is checked as soon as the
    // turn opens. Ten coins are enough to keep it away.
    Player().playerData().coins = c.coins;
    OpenBoardSelection(*game);
    Go(*game, "marketView0/btnSelect");
    ASSERT_EQ(game->State()["screen"], "InGame");
    ASSERT_EQ(Shown(*game, "btnWatchAds"), c.offered);
    if (!c.offered) continue;
    Ads(*game).SetMode(c.mode);
    game->Ok({{"cmd", "click"}, {"name", "btnWatchAds"}});
    game->Step(0.1);
    // A failed showing puts up nothing to close, so that case only lets the countdown's time pass.
    if (c.mode == AdsMode::Fill) {
      WatchToTheEnd(*game);
    } else {
      game->Step(Ads(*game).countdownSeconds + 1);
    }
    EXPECT_EQ(Coins(), c.coinsAfter);
    EXPECT_EQ(Shown(*game, "btnWatchAds"), c.coinsAfter == 0) << "the offer stays until it has paid";
    // Paid or not, the player is still at the choice of a colour, so the turn can go on.
    EXPECT_EQ(game->State()["inGameState"], "CHOOSECOLOR");
    // The saved record is compared only after a payment, as a failed showing gives nothing to
    // save.
    if (c.coinsAfter > 0) {
      EXPECT_EQ(SavedCoins(), c.coinsAfter);
    }
  }
}

}  // namespace
