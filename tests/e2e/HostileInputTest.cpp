// What comes from outside the game and misbehaves: an internet-check address that never answers,
// and a player name in a data file that is not UTF-8.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "GameHarness.h"
#include "LocalHttpServer.h"
#include "MenuSteps.h"
#include "TurnSteps.h"

namespace {
using Json = GameHarness::Json;

// A silent check address costs the player only the check's timeout: then the game knows it is
// offline and offers no advertisement.
TEST(HostileInput, ASilentCheckAddressReportsNoConnectionWithinItsTimeout) {
  testing_http::LocalHttpServer silent;
  silent.Route("/", {200, "", true});
  HarnessOptions options;
  options.welcomeBonusTaken = true;
  options.internetCheckUrl = silent.Url("/");
  options.settings = {{"webTimeoutSeconds", "1"}};
  GameHarness game(options);
  const auto started = std::chrono::steady_clock::now();
  while (GameManager::instance()->IsConnectedToInternet() && std::chrono::steady_clock::now() - started < std::chrono::seconds(10)) {
    game.Ok({{"cmd", "step"}, {"frames", 1}});
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  ASSERT_FALSE(GameManager::instance()->IsConnectedToInternet()) << "still connected after " << seconds << " s";
  EXPECT_EQ(silent.Requests(), std::vector<std::string>{"/"});
  EXPECT_LT(seconds, 3.0);
  game.Step(0.5);
  game.Ok({{"cmd", "click"}, {"name", "btnRewardAndCoin"}});
  game.Step(0.3);
  const Json popup = Popup(game);
  EXPECT_EQ(popup["title"], "NO CONNECTION!");
  EXPECT_EQ(popup["description"], "YOU ARE NOT CONNECTED TO THE INTERNET");
}

// The file keeps the name byte for byte; only what the state shows is made valid.
TEST(HostileInput, ANameThatIsNotUtf8RoundTripsAndTheStateStaysValidJson) {
  const std::string name = "Ann\xff\xfe\xc3";
  GameHarness game;
  game.Step(0.5);
  Player().playerData().playerName = name;
  Common::Utils::Save(PlayerController::PLAYER_DATA, Player().playerData());
  EXPECT_EQ(SavedPlayer().playerName, name);
  const std::string line = game.Server().Handle(R"({"cmd":"state"})");
  const Json state = Json::parse(line, nullptr, false);
  ASSERT_FALSE(state.is_discarded()) << line.substr(0, 300);
  EXPECT_EQ(state["ok"], true);
  EXPECT_EQ(state["playerName"], "Ann\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd");
  EXPECT_EQ(Json::parse(game.Server().Handle(R"({"cmd":"step","frames":1})"))["ok"], true) << "the session goes on";
}

}  // namespace
