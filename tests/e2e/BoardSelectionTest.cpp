// The board selection through automation clicks: the cards, buying a board, picking one.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "GameHarness.h"
#include "MenuSteps.h"
#include "TestScreen.h"
#include "engine/platform/FileWriter.h"
#include "game/core/Records.h"
#include "game/core/Utils.h"
#include "game/economy/LevelMenuController.h"

namespace {

using Json = GameHarness::Json;

// Quiet menus, a stand-in for the turn screen, and the boards as `change` leaves them before
// they are loaded (the configured table otherwise: Bronze free, Silver 25,000, Gold 150,000,
// Premium).
HarnessOptions WithBoards(std::function<void(std::vector<MarketData>&)> change = nullptr) {
  HarnessOptions options;
  options.welcomeBonusTaken = true;
  options.extend = [change](engine::Scene& scene) {
    AddTestScreen(scene, GameState::InGame, GameState::Pause);
    if (change) change(scene.FindObjectOfType<MarketDataController>()->marketData);
  };
  return options;
}

std::string Card(int index, const std::string& control) { return "marketView" + std::to_string(index) + "/" + control; }

bool Shown(GameHarness& game, int index, const std::string& button) { return Shown(game, Card(index, button)); }

SaveMarketData SavedBoard(const std::string& name) {
  SaveMarketData saved;
  EXPECT_TRUE(Common::Utils::Load(name + "Market", saved)) << name;
  return saved;
}

int SavedCoins() {
  PlayerData saved;
  EXPECT_TRUE(Common::Utils::Load(PlayerController::PLAYER_DATA, saved));
  return saved.coins;
}

TEST(BoardSelection, EachCardShowsItsBoardsNamePotPriceAndOneOfItsTwoButtons) {
  GameHarness game(WithBoards([](std::vector<MarketData>& boards) {
    boards[1].price = 0;      // a locked board that costs nothing
    boards[2].price = 12500;  // grouped, with the trailing space
    boards[0].name = "bRoNzE";
  }));
  game.Step(0.5);
  OpenBoardSelection(game);
  struct Row {
    const char* name;
    const char* money;
    const char* price;  // nullptr: not written
    bool buy;
  } rows[] = {{"BRONZE BOARD", "12,500 ", "FREE", false},
              {"SILVER BOARD", "60,000 ", "FREE", true},
              {"GOLD BOARD", "300,000 ", "12,500 ", true},
              {"PREMIUM BOARD", "UNLIMITED", nullptr, false}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const Row& row = rows[i];
    EXPECT_EQ(TextOf(game, Card(i, "txtBoardName")), row.name);
    EXPECT_EQ(TextOf(game, Card(i, "txtMoney")), row.money);
    if (row.price) {
      EXPECT_EQ(TextOf(game, Card(i, "btnBuy/txtPrice")), row.price);  // the buy button carries it
    }
    EXPECT_EQ(Shown(game, i, "btnBuy"), row.buy);
    EXPECT_EQ(Shown(game, i, "btnSelect"), !row.buy);
  }
}

// Buying with exactly the price leaves 0 coins (no refill here); one coin less is refused and
// changes nothing. Both files are written either way.
TEST(BoardSelection, BuyingWithExactlyThePriceUnlocksAndWithOneCoinLessIsRefused) {
  struct Case {
    int coins;
    bool bought;
    const char* title;
    const char* message;
  } cases[] = {{25000, true, "HOORAY!", "SILVER BOARD IS READY TO SERVE YOU!"},
               {24999, false, "WARNING!", "YOU DON'T HAVE ENOUGH COINS TO BUY THIS BOARD"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    GameHarness game(WithBoards());
    game.Step(0.5);
    Player().playerData().coins = c.coins;
    OpenBoardSelection(game);
    std::filesystem::remove(Common::Utils::FilePath("SilverMarket"));
    std::filesystem::remove(Common::Utils::FilePath(PlayerController::PLAYER_DATA));
    game.Audio().ClearPlays();
    engine::files::FileWriter& writer = *game.Context().Find<engine::files::FileWriter>();
    writer.Flush();
    const engine::files::FileWriter::Figures before = writer.GetFigures();
    game.Ok({{"cmd", "click"}, {"name", Card(1, "btnBuy")}});
    game.Step(0.3);
    writer.Flush();
    // The unlock and the price are one transaction: a crash never keeps one without the other.
    EXPECT_EQ(writer.GetFigures().handedOver - before.handedOver, 1);
    EXPECT_EQ(writer.GetFigures().files - before.files, 2);
    Json popup = Popup(game);
    EXPECT_EQ(popup["shown"], true);
    EXPECT_EQ(popup["title"], c.title);
    EXPECT_EQ(popup["description"], c.message);
    EXPECT_EQ(popup["ok"], "OK");
    EXPECT_EQ(popup["showCancel"], false);
    EXPECT_EQ(popup["showClose"], true);
    EXPECT_EQ(game.Plays("Audio/SFX/MouseClick"), 1);
    int left = c.bought ? 0 : c.coins;
    EXPECT_EQ(Coins(), left);
    EXPECT_EQ(SavedCoins(), left);
    EXPECT_EQ(Boards().marketData[1].isLock, !c.bought);
    EXPECT_EQ(SavedBoard("Silver").sIsLocked, !c.bought);
    EXPECT_EQ(SavedBoard("Silver").sCurrentMoney, 60000);
    Answer(game, "okButton");
    EXPECT_EQ(Shown(game, 1, "btnSelect"), c.bought);
    EXPECT_EQ(Shown(game, 1, "btnBuy"), !c.bought);
    if (!c.bought) continue;
    Go(game, Card(1, "btnSelect"));
    EXPECT_EQ(game.State()["gameState"], "InGame");
    EXPECT_EQ(GameManager::instance()->levelMenuController->boardIndex(), 1);
  }
}

TEST(BoardSelection, AMixedCaseNameIsUpperCasedInThePurchaseMessageAndKeptInTheFileName) {
  GameHarness game(WithBoards([](std::vector<MarketData>& boards) { boards[2].name = "gOlDen"; }));
  game.Step(0.5);
  Player().playerData().coins = 200000;
  OpenBoardSelection(game);
  EXPECT_EQ(TextOf(game, Card(2, "txtBoardName")), "GOLDEN BOARD");
  game.Ok({{"cmd", "click"}, {"name", Card(2, "btnBuy")}});
  game.Step(0.3);
  EXPECT_EQ(Popup(game)["description"], "GOLDEN BOARD IS READY TO SERVE YOU!");
  EXPECT_EQ(Coins(), 50000);
  EXPECT_FALSE(SavedBoard("gOlDen").sIsLocked);
}

// The buy button of an unlocked board is not shown; pressed all the same it changes nothing and
// still writes both files.
TEST(BoardSelection, BuyingAnUnlockedBoardChangesNothingButWritesBothFiles) {
  GameHarness game(WithBoards());
  game.Step(0.5);
  OpenBoardSelection(game);
  std::filesystem::remove(Common::Utils::FilePath("BronzeMarket"));
  std::filesystem::remove(Common::Utils::FilePath(PlayerController::PLAYER_DATA));
  GameManager::instance()->levelMenuController->OnClickBuy(0);
  game.Step(0.3);
  EXPECT_FALSE(Popup(game)["shown"]);
  EXPECT_EQ(Coins(), 5000);
  EXPECT_EQ(SavedCoins(), 5000);
  EXPECT_FALSE(SavedBoard("Bronze").sIsLocked);
  EXPECT_EQ(SavedBoard("Bronze").sCurrentMoney, 12500);
}

TEST(BoardSelection, EachEntryShowsThePotsAsTheyAreNow) {
  GameHarness game(WithBoards());
  game.Step(0.5);
  OpenBoardSelection(game);
  Boards().marketData[0].currentMoney = 1234567;  // a turn or an upgrade since
  Go(game, "btnBack");
  Go(game, "btnPlay");
  EXPECT_EQ(TextOf(game, Card(0, "txtMoney")), "1,234,567 ");
}

TEST(BoardSelection, EnteringItClearsWhatTheLastTurnLeft) {
  GameHarness game(WithBoards());
  game.Step(0.5);
  Player().totalBetAmount = 300;
  Player().prizeGiven = 50;
  Bets().GetBetData(ColorType::RED) = {ColorType::RED, 300, true, {}};
  OpenBoardSelection(game);
  EXPECT_EQ(Player().totalBetAmount, 0);
  EXPECT_EQ(Player().prizeGiven, 0);
  EXPECT_FALSE(Bets().hasBet());
  EXPECT_EQ(game.Context().GetTime().TimeScale(), 1);
}

}  // namespace
