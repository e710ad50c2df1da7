// The property showcase through automation: reached by the main menu's property button, showing
// what the store sold, and left for a main scene built anew in which the game plays on.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "LocalHttpServer.h"
#include "StoreSteps.h"
#include "TurnSteps.h"
#include "engine/ads/BuiltInAdsProvider.h"
#include "game/core/Records.h"
#include "game/core/Utils.h"
#include "game/economy/SaveStoreItem.h"
#include "game/scenes/ShowcaseScene.h"

namespace {

using Json = GameHarness::Json;

void OpenShowcase(GameHarness& game) {
  game.Ok({{"cmd", "click"}, {"name", "btnProperty"}});
  game.Step(0.2);
  ASSERT_EQ(game.Context().ActiveScene()->Index(), kShowcaseSceneIndex);
}

// Buys the property items at these store positions with coins enough, and goes back to the menu.
void BuyProperties(GameHarness& game, std::initializer_list<int> positions) {
  Player().playerData().coins = 1000000;
  Go(game, "Store");
  game.Ok({{"cmd", "click"}, {"name", "btnPropertyItems"}});
  for (int position : positions) {
    OpenItem(game, PropertyTile(position));
    BuyShown(game);
  }
  Go(game, "Back");
}

TEST(Showcase, AFirstVisitBeforeTheStoreCreatesTheListEmptyAndShowsAnEmptyRoom) {
  GameHarness game(Quiet());
  game.Step(0.5);
  EXPECT_FALSE(Common::Utils::IsFileExisting(SaveStoreItem::STORE_DATA));
  game.Audio().ClearPlays();
  OpenShowcase(game);
  EXPECT_EQ(game.Plays("Audio/SFX/MouseClick"), 0) << "the button makes no sound";
  Json showcase = game.State()["Showcase"];
  EXPECT_EQ(showcase["indexes"], Json::array());
  EXPECT_EQ(showcase["furnitures"], Json::array());
  EXPECT_EQ(showcase["popup"], true);
  EXPECT_EQ(showcase["btnBackToGame"], false);
  EXPECT_EQ(ReadRecord<SaveItem>(SaveStoreItem::STORE_DATA).indexes, "");
  EXPECT_FALSE(game.State().contains("gameState")) << "nothing of the main scene is left";
}

TEST(Showcase, ShowsWhatTheStoreSoldAndTheWayBackOnceThePopupIsClosed) {
  GameHarness game(Quiet());
  game.Step(0.5);
  BuyProperties(game, {0, 2});  // owned-indexes 12 and 14
  OpenShowcase(game);
  Json showcase = game.State()["Showcase"];
  EXPECT_EQ(showcase["indexes"], Json::array({12, 14}));
  EXPECT_EQ(showcase["furnitures"], Json::array({12, 14}));
  EXPECT_EQ(Refusal(game, "btnBackToGame").rfind("hidden", 0), 0u);
  game.Ok({{"cmd", "click"}, {"name", "btnClose"}});
  showcase = game.State()["Showcase"];
  EXPECT_EQ(showcase["popup"], false);
  EXPECT_EQ(showcase["btnBackToGame"], true);
}

class ShowcaseRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override { server.Route("/", {200, "ok"}); }
  // The check's reply takes real time while the frames are virtual: frames run until `checks`
  // checks have been answered.
  void WaitForTheInternetCheck(GameHarness& game, std::size_t checks) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server.Requests().size() < checks && std::chrono::steady_clock::now() < deadline) {
      game.Ok({{"cmd", "step"}, {"frames", 1}});
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    game.Step(0.5);  // delivered, and the ads' slots loaded
    ASSERT_TRUE(GameManager::instance()->IsConnectedToInternet());
  }
  testing_http::LocalHttpServer server;
};

TEST_F(ShowcaseRoundTrip, BackToTheGameBuildsTheMainSceneAnewWhereTurnsAndAdvertisementsPay) {
  HarnessOptions options = Quiet();
  options.internetCheckUrl = server.Url("/");
  GameHarness game(options);
  WaitForTheInternetCheck(game, 1);
  BuyProperties(game, {3});  // the sofa, owned-index 15
  const int coins = Coins();

  for (int trip = 1; trip <= 2; ++trip) {
    SCOPED_TRACE(trip);
    // Changes the old scene never saved: a main scene built anew knows nothing of them.
    Player().playerData().coins = coins + 77;
    Player().totalBetAmount = 55;
    OpenShowcase(game);
    EXPECT_EQ(game.State()["Showcase"]["furnitures"], Json::array({15}));
    game.Ok({{"cmd", "click"}, {"name", "btnClose"}});
    game.Ok({{"cmd", "click"}, {"name", "btnBackToGame"}});
    game.Step(0.5);
    ASSERT_EQ(game.Context().ActiveScene()->Index(), 0);
    Json state = game.State();
    EXPECT_EQ(state["gameState"], "MainMenu");
    EXPECT_EQ(state["screen"], "MainMenu");
    EXPECT_EQ(state["coins"], coins) << "read again from the player's file";
    EXPECT_EQ(state["totalBetAmount"], 0) << "the start-up ran again";
    EXPECT_FALSE(state.contains("Showcase"));
  }
  WaitForTheInternetCheck(game, 3);
  Go(game, "Store");
  EXPECT_EQ(game.State()["Store"]["indexes"], Json::array({15}));
  Go(game, "Back");

  // The main menu's advertisement pays.
  game.Ok({{"cmd", "click"}, {"name", "btnRewardAndCoin"}});
  game.Step(0.3);
  Answer(game, "okButton");
  auto* ads = engine::ads::BuiltInAdsProvider::Of(game.Context());
  ASSERT_NE(ads, nullptr);
  ASSERT_TRUE(ads->Panel().shown) << "the advertisement is up";
  game.Step(ads->countdownSeconds + 0.2);
  game.Ok({{"cmd", "click"}, {"name", "btnCloseAd"}});
  game.Step(0.4);
  EXPECT_EQ(Coins(), coins + 3000);
  EXPECT_EQ(Popup(game)["title"], "CONGRATULATIONS!");
  Answer(game, "okButton");

  // And a turn plays to its payout.
  EnterBoard(game, 0);
  Stake(game, "RED", "100");
  EXPECT_EQ(Coins(), coins + 3000 - 100);
  Pull(game, true);
  Json result = WaitForResult(game);
  ASSERT_EQ(result["popup"]["shown"], false) << "dice unreadable: the seed needs changing";
  const Payout p = PayoutOf({{"RED", 100}}, DiceColors(result));
  EXPECT_EQ(Coins(), coins + 3000 - 100 + p.won + p.returned);
}

}  // namespace
