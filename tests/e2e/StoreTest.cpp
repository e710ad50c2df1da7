// The store through automation clicks: its tabs and tiles, the item popup, purchases and their
// refusal, and what the files hold afterwards.
#include <gtest/gtest.h>

#include "StoreSteps.h"
#include "game/core/Records.h"
#include "game/core/Utils.h"
#include "game/economy/SaveStoreItem.h"
#include "game/economy/StoreItemView.h"
#include "game/economy/StorePopupView.h"

namespace {

using Json = GameHarness::Json;

// The half second lets the main menu come up before its button is pressed. Tests that set the
// coins or look at the files before the store opens make these two steps themselves.
void OpenStore(GameHarness& game) {
  game.Step(0.5);
  Go(game, "Store");
}

// Both marks are checked in each helper, so a tile showing both or neither is neither Locked nor
// Checked. A false Locked therefore does not mean that the item is owned.
bool Locked(const StoreItemView& tile) { return tile.lockGO->ActiveSelf() && !tile.checkGO->ActiveSelf(); }
bool Checked(const StoreItemView& tile) { return !tile.lockGO->ActiveSelf() && tile.checkGO->ActiveSelf(); }

TEST(Store, TheFirstEntryCreatesAnEmptyListAndOpensOnTheUpgradesAllLocked) {
  GameHarness game(Quiet());
  game.Step(0.5);
  // Checked after the menu is up, so the file found later must come from entering the store and
  // not from starting the game.
  EXPECT_FALSE(Common::Utils::IsFileExisting(SaveStoreItem::STORE_DATA));
  Go(game, "Store");
  Json state = game.State();
  EXPECT_EQ(state["screen"], "Store");
  EXPECT_EQ(state["Store"]["indexes"], Json::array());
  // ReadRecord starts from a default record, so an empty list alone would not prove that a file
  // was written. The file's existence is asserted first.
  ASSERT_TRUE(Common::Utils::IsFileExisting(SaveStoreItem::STORE_DATA));
  EXPECT_EQ(ReadRecord<SaveItem>(SaveStoreItem::STORE_DATA).indexes, "");
  EXPECT_EQ(TextOf(game, "txtCoin"), "5,000");
  const StoreView& view = *Store().storeView;
  // Item numbers run on from one list to the other: upgrades are 0 to 11 and property items 12 to
  // 28. A tile's position in the property list is therefore its item number less 12.
  ASSERT_EQ(view.itemViews.size(), 12u);
  ASSERT_EQ(view.propertyItemViews.size(), 17u);
  for (const StoreItemView* tile : view.itemViews) {
    EXPECT_TRUE(tile->GetObject().ActiveSelf());
    EXPECT_TRUE(Locked(*tile)) << tile->itemName->text;
  }
  for (const StoreItemView* tile : view.propertyItemViews) EXPECT_FALSE(tile->GetObject().ActiveSelf());
  EXPECT_FLOAT_EQ(view.content->Size().y, StoreController::kUpgradeContentHeight);
  EXPECT_TRUE(Shown(game, "itemView0")) << "the first row is in view";
}

TEST(Store, TheTabsSwapTheTilesAndTheContentHeight) {
  GameHarness game(Quiet());
  OpenStore(game);
  const StoreView& view = *Store().storeView;
  game.Ok({{"cmd", "click"}, {"name", "btnPropertyItems"}});
  // Both lists share one scrolled content, so the tiles of the other tab must be switched off and
  // the height set anew at each change of tab.
  for (const StoreItemView* tile : view.itemViews) EXPECT_FALSE(tile->GetObject().ActiveSelf());
  for (std::size_t i = 0; i < view.propertyItemViews.size(); ++i) {
    const StoreItemView& tile = *view.propertyItemViews[i];
    EXPECT_TRUE(tile.GetObject().ActiveSelf());
    EXPECT_TRUE(Locked(tile));
    EXPECT_EQ(tile.itemName->text, Store().propertyItemData[i].itemName);
    // PropertyTile builds the path it clicks from this name, so the property purchases in these
    // tests depend on it.
    EXPECT_EQ(tile.btnItem->GetObject().Name(), tile.itemName->text) << "the button is named after its item";
    EXPECT_EQ(tile.itemIcon->sprite, Store().propertyItemData[i].icon);
  }
  EXPECT_FLOAT_EQ(view.content->Size().y, StoreController::kPropertyContentHeight);
  game.Ok({{"cmd", "click"}, {"name", "btnBoardUpgrade"}});
  EXPECT_TRUE(view.itemViews[11]->GetObject().ActiveSelf());
  EXPECT_FALSE(view.propertyItemViews[0]->GetObject().ActiveSelf());
  EXPECT_FLOAT_EQ(view.content->Size().y, StoreController::kUpgradeContentHeight);
}

TEST(Store, TheItemPopupShowsTheItemAndSoundsAsItComesAndGoes) {
  GameHarness game(Quiet());
  OpenStore(game);
  // Drops the sounds made on the way into the store, so the counts below belong to this popup
  // alone.
  game.Audio().ClearPlays();
  OpenItem(game, UpgradeTile(3));
  EXPECT_EQ(game.Plays("Audio/SFX/Popup"), 1);
  Json popup = game.State()["Store"]["popup"];
  const ItemData& item = Store().itemDatas[3];
  EXPECT_EQ(popup["shown"], true);
  EXPECT_EQ(popup["txtItem"], item.itemName);
  EXPECT_EQ(popup["txtTitle"], "SILVER SUPER MARKET");
  EXPECT_EQ(popup["txtPrice"], "20,000");
  EXPECT_EQ(popup["sold"], false);
  EXPECT_EQ(popup["showBuy"], true);
  EXPECT_EQ(TextOf(game, "storePopupView/rectStorePopupPanel/txtDescription"), item.description);
  // Refusal gives the reason a click was turned down. Searching backwards from position 0 matches
  // only at the start, so whatever follows "covered" does not matter.
  EXPECT_EQ(Refusal(game, UpgradeTile(0)).rfind("covered", 0), 0u) << "the popup is modal";
  game.Ok({{"cmd", "click"}, {"name", "rectStorePopupPanel/btnClose"}});
  game.Step(0.3);
  // The count still runs from the clearing above, so 1 also means that opening the popup did not
  // play the closing sound.
  EXPECT_EQ(game.Plays("Audio/SFX/Close"), 1);
  EXPECT_EQ(game.State()["Store"]["popup"]["shown"], false);
  // A property item's title is left as the last upgrade wrote it.
  game.Ok({{"cmd", "click"}, {"name", "btnPropertyItems"}});
  OpenItem(game, PropertyTile(0));
  popup = game.State()["Store"]["popup"];
  EXPECT_EQ(popup["txtItem"], Store().propertyItemData[0].itemName);
  EXPECT_EQ(popup["txtTitle"], "SILVER SUPER MARKET");
}

TEST(Store, BuyingUpgradeThreeAndPropertyItemTwelveRecordsBothRaisesTheBoardAndTakesBothPrices) {
  GameHarness game(Quiet());
  game.Step(0.5);
  const ItemData upgrade = GameManager::instance()->storetController->itemDatas[3];
  const ItemData property = GameManager::instance()->storetController->propertyItemData[0];
  // A copy, taken before the purchase. The purchase changes the live board, and a reference would
  // compare the new figures with themselves.
  const MarketData before = Boards().marketData[std::size_t(upgrade.marketIndex)];
  // Exactly both prices and 1000 more, so the 1000 left at the end shows that each price was taken
  // once.
  Player().playerData().coins = upgrade.price + property.price + 1000;
  Go(game, "Store");
  BuyUpgradeThreeAndPropertyTwelve(game);

  Json state = game.State();
  // The list keeps the order of purchase. The first property tile is recorded as 12, not 0,
  // because the numbers continue after the twelve upgrades.
  EXPECT_EQ(state["Store"]["indexes"], Json::array({3, 12}));
  EXPECT_EQ(ReadRecord<SaveItem>(SaveStoreItem::STORE_DATA).indexes, "3,12,");
  EXPECT_EQ(state["coins"], 1000);
  EXPECT_EQ(ReadRecord<PlayerData>(PlayerController::PLAYER_DATA).coins, 1000);
  EXPECT_EQ(TextOf(game, "txtCoin"), "1,000");
  // Each board is saved in a record of its own, named after the board with a common suffix.
  const auto board = ReadRecord<SaveMarketData>(before.name + MarketData::MARKET_DATA);
  EXPECT_EQ(board.sCurrentMoney, before.currentMoney + upgrade.potMoneyPrice);
  EXPECT_EQ(board.sMoney, before.money + upgrade.potMoneyPrice);
  // The duration is the one figure that falls: both money figures go up by the same amount, while
  // the time is cut.
  EXPECT_EQ(board.sTimeDuration, before.timeDuration - upgrade.timePrice);
  EXPECT_EQ(board.sIsLocked, before.isLock) << "an upgrade does not unlock its board";
  // The running game must agree with the saved board, so an upgrade that only reached the file
  // would fail here.
  EXPECT_EQ(state["boards"][upgrade.marketIndex]["money"], board.sMoney);
  EXPECT_TRUE(Checked(*Store().storeView->itemViews[3]));
  EXPECT_TRUE(Checked(*Store().storeView->propertyItemViews[0]));
  // The neighbouring tile stays locked, so the purchase marked one item and not the whole tab.
  EXPECT_TRUE(Locked(*Store().storeView->propertyItemViews[1]));
  EXPECT_EQ(state["Store"]["popup"]["shown"], false) << "the popup closes after a purchase";
  EXPECT_EQ(state["popup"]["shown"], false) << "a purchase says nothing";
}

// Whenever a crash comes, the item is owned, paid for and its board raised, or none of these.
TEST(Store, APurchaseIsWrittenAsOneTransaction) {
  for (bool property : {false, true}) {
    SCOPED_TRACE(property ? "property item" : "upgrade");
    GameHarness game(Quiet());
    game.Step(0.5);
    Player().playerData().coins = 1000000;
    Go(game, "Store");
    if (property) game.Ok({{"cmd", "click"}, {"name", "btnPropertyItems"}});
    OpenItem(game, property ? PropertyTile(0) : UpgradeTile(3));
    // Writes within each save, so that every commit is counted as it is made.
    engine::files::FileWriter& writer = Common::Utils::OpenDataDirectory(engine::files::FileWriter::Mode::Immediate);
    // The writer's figures are running totals, so only the difference counts. They are read once
    // the popup is open, which leaves out the writes made on entering the store.
    const auto before = writer.GetFigures();
    BuyShown(game);
    const auto after = writer.GetFigures();
    // Saving each record by itself would write the same files in two or three transactions, and a
    // crash between them could leave an item paid for but not owned.
    EXPECT_EQ(after.transactions - before.transactions, 1);
    EXPECT_EQ(after.files - before.files, property ? 2 : 3) << "the owned list, the player and the board raised";
  }
}

TEST(Store, BuyingWithExactlyThePriceLeavesNothingAndNoRefill) {
  GameHarness game(Quiet());
  game.Step(0.5);
  // The lowest balance that must be accepted; the refusal test below uses one coin less.
  Player().playerData().coins = Store().itemDatas[0].price;
  Go(game, "Store");
  OpenItem(game, UpgradeTile(0));
  BuyShown(game);
  // Leaves time for a refill to be given to a player with no coins, which the checks below would
  // then see.
  game.Step(2);
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(ReadRecord<PlayerData>(PlayerController::PLAYER_DATA).coins, 0);
  EXPECT_EQ(ReadRecord<SaveItem>(SaveStoreItem::STORE_DATA).indexes, "0,");
}

TEST(Store, TooFewCoinsAreRefusedWithTheWarningAndNothingIsWritten) {
  for (bool property : {false, true}) {
    SCOPED_TRACE(property ? "property item" : "upgrade");
    GameHarness game(Quiet());
    game.Step(0.5);
    // Position 16 is the last property item, number 28.
    const ItemData& item = property ? Store().propertyItemData[16] : Store().itemDatas[0];
    Player().playerData().coins = item.price - 1;
    Go(game, "Store");
    if (property) {
      game.Ok({{"cmd", "click"}, {"name", "btnPropertyItems"}});
      // The last tile lies below the frame: scroll to the bottom as a finger would.
      Store().storeView->content->GetObject().GetComponentInParent<engine::ui::ScrollView>()->SetVerticalNormalizedPosition(0);
      game.Step(0.1);
    }
    // Taken after the store is entered, because the first entry creates the owned list. DataFiles
    // flushes pending saves first, so an earlier save written late cannot look like a change made
    // by the refusal.
    const auto files = DataFiles(game);
    OpenItem(game, property ? PropertyTile(16) : UpgradeTile(0));
    BuyShown(game);
    Json state = game.State();
    EXPECT_EQ(state["popup"]["shown"], true);
    EXPECT_EQ(state["popup"]["title"], "WARNING!");
    EXPECT_EQ(state["popup"]["description"], "YOU DON'T HAVE ENOUGH COINS.");
    EXPECT_EQ(state["popup"]["ok"], "OK");
    EXPECT_EQ(state["popup"]["showCancel"], false);
    EXPECT_EQ(state["popup"]["showClose"], true);
    EXPECT_EQ(state["Store"]["popup"]["shown"], false) << "the item popup closes";
    EXPECT_EQ(state["coins"], item.price - 1);
    EXPECT_EQ(state["Store"]["indexes"], Json::array());
    // Names and bytes are both compared, so a new file fails as well as a changed one.
    EXPECT_EQ(DataFiles(game), files) << "no file is written";
    Answer(game, "okButton");
    EXPECT_TRUE(Locked(*(property ? Store().storeView->propertyItemViews[16] : Store().storeView->itemViews[0])));
  }
}

TEST(Store, OwnedItemsStayOwnedOverEveryReturnAndTheirPopupShowsTheSoldMark) {
  GameHarness game(Quiet());
  game.Step(0.5);
  Player().playerData().coins = 1000000;
  Go(game, "Store");
  BuyUpgradeThreeAndPropertyTwelve(game);
  // Each return must restore the marks without adding to the list; a repeated entry would show up
  // in the exact "3,12," checked after the loop.
  for (int visit = 0; visit < 3; ++visit) {
    SCOPED_TRACE(visit);
    Go(game, "Back");
    EXPECT_EQ(game.State()["screen"], "MainMenu");
    Go(game, "Store");
    const StoreView& view = *Store().storeView;
    for (std::size_t i = 0; i < view.itemViews.size(); ++i)
      EXPECT_EQ(Checked(*view.itemViews[i]), i == 3) << "upgrade " << i;
    for (std::size_t i = 0; i < view.propertyItemViews.size(); ++i)
      EXPECT_EQ(Checked(*view.propertyItemViews[i]), i == 0) << "property item " << i;
    OpenItem(game, UpgradeTile(3));
    Json popup = game.State()["Store"]["popup"];
    EXPECT_EQ(popup["sold"], true);
    EXPECT_EQ(popup["showBuy"], false);
    // The reason must be "hidden" and not "covered": the button itself is gone, not merely behind
    // something else.
    EXPECT_EQ(Refusal(game, "rectStorePopupPanel/btnBuy").rfind("hidden", 0), 0u) << "no way to buy it again";
    game.Ok({{"cmd", "click"}, {"name", "rectStorePopupPanel/btnClose"}});
    game.Step(0.3);
    // An item not owned, opened right after a sold one: the sold mark must go and the buy button
    // come back. The next visit checks the opposite change, from item 4 to item 3.
    OpenItem(game, UpgradeTile(4));
    popup = game.State()["Store"]["popup"];
    EXPECT_EQ(popup["sold"], false);
    EXPECT_EQ(popup["showBuy"], true);
    game.Ok({{"cmd", "click"}, {"name", "rectStorePopupPanel/btnClose"}});
    game.Step(0.3);
  }
  EXPECT_EQ(ReadRecord<SaveItem>(SaveStoreItem::STORE_DATA).indexes, "3,12,");
  // Each price is taken once, however often the store is left and entered again.
  EXPECT_EQ(Coins(), 1000000 - Store().itemDatas[3].price - Store().propertyItemData[0].price);
}

// A buy button left connected by an earlier popup would buy that item as well.
TEST(Store, ThePopupsBuyButtonBuysOnlyTheItemItShows) {
  GameHarness game(Quiet());
  game.Step(0.5);
  Player().playerData().coins = 1000000;
  Go(game, "Store");
  // Opened and closed without buying, so that its buy handler would still be there if the popup
  // did not drop it.
  OpenItem(game, UpgradeTile(1));
  game.Ok({{"cmd", "click"}, {"name", "rectStorePopupPanel/btnClose"}});
  game.Step(0.3);
  OpenItem(game, UpgradeTile(2));
  BuyShown(game);
  // A handler left from item 1 would put a 1 in the list as well, and its price would be missing
  // from the coins checked next.
  EXPECT_EQ(ReadRecord<SaveItem>(SaveStoreItem::STORE_DATA).indexes, "2,");
  EXPECT_EQ(Coins(), 1000000 - Store().itemDatas[2].price);
}

}  // namespace
