// The welcome bonus the main menu offers 1 s after each entry until it is taken.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "MenuSteps.h"
#include "engine/platform/FileWriter.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "game/core/Records.h"
#include "game/core/Utils.h"
#include "game/scenes/MainScene.h"

namespace {

using Json = GameHarness::Json;

engine::Preferences& Preferences(GameHarness& game) { return *game.Context().Find<engine::Preferences>(); }

int SavedCoins() {
  PlayerData saved;
  EXPECT_TRUE(Common::Utils::Load(PlayerController::PLAYER_DATA, saved));
  return saved.coins;
}

bool Offered(GameHarness& game) {
  Json popup = Popup(game);
  return popup["shown"] == true && popup["title"] == "THANK YOU!";
}

// Main menu → reward menu → main menu: the menu is entered again.
void EnterAgain(GameHarness& game) {
  Go(game, "MainMenuPanel/Play");
  Go(game, "RewardPanel/btnBack");
}

TEST(WelcomeBonus, ComesOneSecondAfterEntryWithItsTextsAndOkPaysItOnceForGood) {
  GameHarness game;
  game.Step(0.9);
  EXPECT_FALSE(Offered(game)) << "not before 1 s";
  game.Step(kOfferShown - 0.9);
  EXPECT_EQ(Popup(game), (Json{{"shown", true},
                               {"title", "THANK YOU!"},
                               {"description", "THANK YOU FOR PLAYING QUORVELLA! YOU HAVE A BONUS OF 5000 COINS"},
                               {"ok", "OK"},
                               {"cancel", ""},
                               {"showOk", true},
                               {"showCancel", false},
                               {"showClose", true}}));
  EXPECT_EQ(Coins(), 5000);
  Answer(game, "okButton");
  EXPECT_EQ(Coins(), 10000);
  EXPECT_EQ(SavedCoins(), 10000) << "saved at once";
  EXPECT_EQ(Preferences(game).GetInt("BONUS"), 1);
  EXPECT_FALSE(Popup(game)["shown"]);

  EnterAgain(game);
  game.Step(kOfferShown);
  EXPECT_FALSE(Offered(game)) << "taken for good";
  game.Context().LoadScene(kMainSceneIndex);  // the game starts again
  game.Step(kOfferShown + 0.5);
  EXPECT_FALSE(Offered(game)) << "also after a restart";
  EXPECT_EQ(Coins(), 10000);
}

// A crash between the coins and the mark would pay the bonus twice (or lose it): one transaction.
TEST(WelcomeBonus, TheCoinsAndTheMarkOfTheBonusAreSavedTogether) {
  GameHarness game;
  game.Step(kOfferShown);
  ASSERT_TRUE(Offered(game));
  engine::files::FileWriter& writer = *game.Context().Find<engine::files::FileWriter>();
  writer.Flush();
  const engine::files::FileWriter::Figures before = writer.GetFigures();
  Answer(game, "okButton");
  writer.Flush();
  EXPECT_EQ(writer.GetFigures().handedOver - before.handedOver, 1);
  EXPECT_EQ(writer.GetFigures().files - before.files, 2);
  EXPECT_EQ(engine::Preferences(game.DataDirectory() + "/data/prefs.json").GetInt("BONUS"), 1);
  EXPECT_EQ(SavedCoins(), 10000);
}

// A phone may end an application it has sent away without notice: losing the focus writes
// every save still waiting.
TEST(WelcomeBonus, LosingTheFocusPutsEveryWaitingSaveOnDisk) {
  GameHarness game;
  game.Step(kOfferShown);
  Answer(game, "okButton");
  game.Context().SetFocus(false);
  EXPECT_FALSE(game.Context().Find<engine::files::FileWriter>()->Pending(Common::Utils::FilePath("PlayerData")));
  PlayerData onDisk;
  const auto bytes = engine::files::Read(Common::Utils::FilePath("PlayerData"));
  ASSERT_TRUE(bytes.has_value());
  ASSERT_EQ(engine::data::Deserialize(*bytes, onDisk), "");
  EXPECT_EQ(onDisk.coins, 10000);
}

TEST(WelcomeBonus, ClosingItGivesNothingAndItIsOfferedAgainAtTheNextEntry) {
  GameHarness game;
  game.Step(kOfferShown);
  ASSERT_TRUE(Offered(game));
  Answer(game, "closeButton");
  EXPECT_EQ(Coins(), 5000);
  EXPECT_FALSE(Preferences(game).HasKey("BONUS"));
  EnterAgain(game);
  game.Step(kOfferShown);
  ASSERT_TRUE(Offered(game)) << "offered again";
  Answer(game, "okButton");
  EXPECT_EQ(Coins(), 10000);
}

// Leaving the menu before its offer came and entering it again puts up two offers at once; they
// share one OK, which pays the bonus once.
TEST(WelcomeBonus, TwoOffersUpAtOncePayOnce) {
  GameHarness game;
  game.Step(0.3);
  EnterAgain(game);  // at 1.1 s: the first entry's offer is up, the second's comes at about 1.9 s
  game.Step(1.2);
  ASSERT_TRUE(Offered(game));
  Answer(game, "okButton");
  EXPECT_EQ(Coins(), 10000) << "5000 once, not twice";
  EXPECT_EQ(SavedCoins(), 10000);
  EXPECT_FALSE(Popup(game)["shown"]);
}

}  // namespace
