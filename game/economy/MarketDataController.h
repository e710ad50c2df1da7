#pragma once
// The list of every board: loads each board's saved state when the scene starts, saves them,
// knows the board of the current turn, and refills a pot that has run dry.
#include <vector>

#include "engine/core/Component.h"
#include "game/economy/MarketData.h"

class MarketDataController : public engine::Component {
 public:
  // Every board in index order (the board at position i has index i); set before the scene
  // starts and never resized afterwards.
  std::vector<MarketData> marketData;

  // The board of the current turn; none before the first turn.
  MarketData* selectedMarket() { return Has(_selectedIndex) ? &marketData[std::size_t(_selectedIndex)] : nullptr; }
  const MarketData* selectedMarket() const {
    return Has(_selectedIndex) ? &marketData[std::size_t(_selectedIndex)] : nullptr;
  }

  void LoadMarketData();
  void SaveMarketData();
  // None (and an error logged) for an index outside the list.
  MarketData* GetMarketData(int index);
  void SetSelectedMarket(int index);
  // The pot back to its refill level, then the board saved.
  void ShowReward(int index);

 protected:
  void Start() override { LoadMarketData(); }

 private:
  bool Has(int index) const { return index >= 0 && std::size_t(index) < marketData.size(); }
  // The board at `index`; none, logged, outside the list.
  MarketData* Board(int index, const char* operation);

  int _selectedIndex = -1;
};
