#pragma once
// The board selection: one card per board with its name, pot money and price; a locked board is
// bought with coins, an unlocked one is picked to play on. The index picked is what the turn
// screen plays.
#include "game/core/BasicController.h"

class LevelMenuView;
class MarketData;
class MarketDataController;

class LevelMenuController : public BasicController {
 public:
  // The board last picked; -1 until one is.
  int boardIndex() const { return _boardIndex; }

  void Initialize() override;
  void OnEnter() override;
  void OnExit() override;

  // Fills card `index` from `data`.
  void UpdateMarketView(const MarketData& data, int index);
  // The select and buy buttons of card `index` are connected to these when the scene is built.
  void OnClickSelect(int index);
  void OnClickBuy(int index);
  void OnClickBack();

  LevelMenuView* levelMenuView = nullptr;
  MarketDataController* marketDataController = nullptr;

 protected:
  void Awake() override;

 private:
  // Takes the price of the locked board of card `index` when the coins suffice; says either way.
  void Buy(MarketData& board, int index);

  int _boardIndex = -1;
};
