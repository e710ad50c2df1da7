#pragma once
// The store: board upgrades and property items for coins, each bought once. What is owned is the
// list of owned-indexes in "StoreData"; an upgrade raises its board's pot money and refill level
// for good, a property item appears in the property showcase.
#include <vector>

#include "game/core/BasicController.h"
#include "game/economy/ItemData.h"
#include "game/economy/SaveStoreItem.h"

class MarketData;
class StoreItemView;
class StorePopupView;
class StoreView;

class StoreController : public BasicController {
 public:
  static constexpr int UPGRADE_ITEM_COUNT = 12;
  static constexpr int PROPERTY_ITEM_COUNT = 17;
  static constexpr float kUpgradeContentHeight = 955;    // UI units
  static constexpr float kPropertyContentHeight = 1550;  // UI units

  std::vector<ItemData> itemDatas;         // the upgrades; set when the scene is built
  std::vector<ItemData> propertyItemData;  // the property items; set when the scene is built
  StorePopupView* storePopupView = nullptr;
  StoreView* storeView = nullptr;
  SaveStoreItem saveStoreItem;

  void OnEnter() override;
  void Initialize() override;
  void OnExit() override;
  void AddListener();
  void InitializeStoreItemView();
  void OnClickUpgrade();
  void OnClickProperty();
  void ShowUpgradeItems(bool show);
  void ShowPropertyItems(bool show);
  // The popup of itemDatas[index] or propertyItemData[index].
  void OnClickItemUpgrade(int index);
  void OnClickItemProperty(int index);
  void OnClickBuyItemUpgrade(ItemData& data);
  void OnClickBuyItemProperty(ItemData& data);
  void OnClickBack();

 protected:
  void Awake() override;

 private:
  // The tiles' listeners; the back button's and the tabs' go with the screen's subscriptions.
  void RemoveListener();
  void ShowItems(std::vector<ItemData>& items, const std::vector<StoreItemView*>& views, bool show);
  void OpenPopup(ItemData& data, bool upgrade);
  // Takes the price when the coins suffice and records the item; false, with the refusal shown,
  // when they do not.
  bool Buy(ItemData& data, MarketData* board);
  // Writes everything a purchase changed together: the owned list, the player record and the
  // board raised.
  void SavePurchase(const ItemData& data, const MarketData* board);
};
