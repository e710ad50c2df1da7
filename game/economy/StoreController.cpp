/*
 * Runs the store screen from entering to leaving. OnEnter connects the buttons, then reads the
 * owned list and fills the tiles. A pressed tile opens the popup for its item, and the popup's buy
 * button leads to Buy, which takes the coins, raises the board for an upgrade and saves. The owned
 * list decides what is locked; the `locked` flag of an item is a copy that ShowItems and Buy
 * refresh. Upgrades have owned-indexes equal to their positions, from 0, and property items follow
 * from 12.
 */
#include "game/economy/StoreController.h"

#include <string>

#include "game/core/CoverController.h"
#include "game/core/GameManager.h"
#include "game/core/PopupController.h"
#include "game/core/SaturatingMath.h"
#include "game/core/SaveBatch.h"
#include "game/core/TextCase.h"
#include "game/core/UIManager.h"
#include "game/economy/MarketDataController.h"
#include "game/economy/PlayerController.h"
#include "game/economy/StorePopupView.h"
#include "game/economy/StoreView.h"

void StoreController::Awake() {
  uiManager = UIManager::instance();
  storeView = GetComponent<StoreView>();
  storeView->Init();
  storePopupView->Init();
}

void StoreController::OnEnter() {
  BasicController::OnEnter();
  AddListener();
  Initialize();
}

void StoreController::AddListener() {
  Listen(storeView->btnBack->onClick, &StoreController::OnClickBack);
  Listen(storeView->btnBoardUpgrade->onClick, &StoreController::OnClickUpgrade);
  Listen(storeView->btnPropertyItems->onClick, &StoreController::OnClickProperty);
  engine::Ref<StoreController> self(this);
  // An upgrade tile reports its item's owned-index, which OnClickItemUpgrade uses as a position in
  // itemDatas; the two must stay equal.
  for (std::size_t i = 0; i < storeView->itemViews.size() && i < itemDatas.size(); ++i)
    storeView->itemViews[i]->AddListener(itemDatas[i].index, [self](int index) {
      if (self) self->OnClickItemUpgrade(index);
    });
  // A property tile reports its position, not its owned-index: the item of owned-index 12 reports
  // 0.
  for (std::size_t i = 0; i < storeView->propertyItemViews.size(); ++i)
    storeView->propertyItemViews[i]->AddListener(int(i), [self](int index) {
      if (self) self->OnClickItemProperty(index);
    });
}

// Pairs with AddListener on each entry; listeners left behind would open the popup once more per
// visit.
void StoreController::RemoveListener() {
  for (StoreItemView* tile : storeView->itemViews) tile->RemoveListener();
  for (StoreItemView* tile : storeView->propertyItemViews) tile->RemoveListener();
}

void StoreController::Initialize() {
  GameManager::storeIndex() = 0;  // read on opening; the store always opens on the upgrades
  saveStoreItem.LoadIndex();
  storeView->Show();
  InitializeStoreItemView();
  if (gameManager->coverController) gameManager->coverController->OpenThreeFourth();
}

// OnClickUpgrade runs ShowItems over both lists, so the property items' lock flags are fresh too
// before that tab is first opened.
void StoreController::InitializeStoreItemView() {
  storeView->SetTextCoin(gameManager->playerController->playerData().coins);
  OnClickUpgrade();
}

void StoreController::OnClickUpgrade() {
  ShowPropertyItems(false);
  ShowUpgradeItems(true);
  storeView->SetContentHeight(kUpgradeContentHeight);
  storeView->ShowTab(true);
}

void StoreController::OnClickProperty() {
  ShowUpgradeItems(false);
  ShowPropertyItems(true);
  storeView->SetContentHeight(kPropertyContentHeight);
  storeView->ShowTab(false);
}

void StoreController::ShowUpgradeItems(bool show) { ShowItems(itemDatas, storeView->itemViews, show); }

void StoreController::ShowPropertyItems(bool show) { ShowItems(propertyItemData, storeView->propertyItemViews, show); }

// An upgrade's owned-index is its position, so both kinds are tested by their index.
void StoreController::ShowItems(std::vector<ItemData>& items, const std::vector<StoreItemView*>& views, bool show) {
  // Tiles being hidden are refreshed as well. Items without a tile, or tiles without an item, are
  // left untouched.
  for (std::size_t i = 0; i < items.size() && i < views.size(); ++i) {
    ItemData& item = items[i];
    StoreItemView& tile = *views[i];
    tile.GetObject().SetActive(show);
    item.locked = !saveStoreItem.IsOwned(item.index);
    tile.SetIcon(item.icon);
    tile.SetItemName(item.itemName);
    tile.SetItemLockStatus(item.locked);
  }
}

void StoreController::OnClickItemUpgrade(int index) {
  if (index < 0 || std::size_t(index) >= itemDatas.size()) return;
  OpenPopup(itemDatas[std::size_t(index)], true);
}

void StoreController::OnClickItemProperty(int index) {
  if (index < 0 || std::size_t(index) >= propertyItemData.size()) return;
  OpenPopup(propertyItemData[std::size_t(index)], false);
}

void StoreController::OpenPopup(ItemData& data, bool upgrade) {
  StorePopupView& popup = *storePopupView;
  popup.ShowPopup();
  popup.SetItemName(data.itemName);
  popup.SetIcon(data.icon);
  popup.SetDescription(data.description);
  popup.SetPrice(data.price);
  if (upgrade) {
    if (const MarketData* board = gameManager->marketDataController->GetMarketData(data.marketIndex))
      popup.SetTitle(UpperCase(board->name) + " SUPER MARKET");
  }
  engine::Ref<StoreController> self(this);
  // An owned item gets no buy listener, so it cannot be bought twice; HidePopup removes the
  // listener again.
  if (data.locked)
    popup.AddBuyListener(data, [self, upgrade](ItemData& item) {
      if (!self) return;
      if (upgrade) self->OnClickBuyItemUpgrade(item);
      else self->OnClickBuyItemProperty(item);
    });
  popup.SetLockStatus(data.locked);
}

bool StoreController::Buy(ItemData& data, MarketData* board) {
  PlayerData& player = gameManager->playerController->playerData();
  // Coins equal to the price suffice: 3000 coins buy an item of 3000 and leave 0. A refusal
  // returns before anything has changed.
  if (player.coins < data.price) {
    PopupController::ShowPopup("WARNING!", "YOU DON'T HAVE ENOUGH COINS.", "OK", "", true, false, true, {}, {});
    return false;
  }
  player.coins = SaturatingSub(player.coins, data.price);
  if (board) {
    board->currentMoney = SaturatingAdd(board->currentMoney, data.potMoneyPrice);
    board->money = SaturatingAdd(board->money, data.potMoneyPrice);
    board->timeDuration = SaturatingSub(board->timeDuration, data.timePrice);
  }
  // Comes after the changes to the player and the board, because it writes their values as they
  // now stand in memory.
  SavePurchase(data, board);
  // Read back from the list SaveIndex has just extended, so the flag and the list agree.
  data.locked = !saveStoreItem.IsOwned(data.index);
  return true;
}

void StoreController::SavePurchase(const ItemData& data, const MarketData* board) {
  // After a crash the item is owned, paid for and its board raised, or none of these.
  Common::SaveBatch purchase;
  saveStoreItem.SaveIndex(data.index);
  gameManager->playerController->Save();
  if (board) board->SaveMarket();
  purchase.Commit();
}

void StoreController::OnClickBuyItemUpgrade(ItemData& data) {
  MarketData* board = gameManager->marketDataController->GetMarketData(data.marketIndex);
  // Buy takes a null board to mean a property item, so an upgrade whose board is not found must
  // stop here, before any coins are taken.
  if (board && Buy(data, board)) {
    storeView->itemViews.at(std::size_t(data.index))->SetItemLockStatus(false);
    storeView->SetTextCoin(gameManager->playerController->playerData().coins);
  }
  // The popup closes after a refusal as well as after a purchase.
  storePopupView->HidePopup();
}

void StoreController::OnClickBuyItemProperty(ItemData& data) {
  if (Buy(data, nullptr)) {
    // Turns the owned-index back into a tile position: 12 becomes 0 and 28 becomes 16.
    storeView->propertyItemViews.at(std::size_t(data.index - UPGRADE_ITEM_COUNT))->SetItemLockStatus(false);
    storeView->SetTextCoin(gameManager->playerController->playerData().coins);
  }
  storePopupView->HidePopup();
}

void StoreController::OnClickBack() { OnClickDefault(GameState::MainMenu, 0.2f); }

void StoreController::OnExit() {
  BasicController::OnExit();
  // Done before Hide is called, so a tile pressed while the store is leaving opens no popup.
  RemoveListener();
  storeView->Hide([this] {
    // Out of sight the tiles would only cost every frame's layout.
    ShowUpgradeItems(false);
    ShowPropertyItems(false);
    ShowNextMenu();
  });
}
