/*
 * Looks boards up by index for the rest of the game and loads or saves their state one file per
 * board. Lookups that can fail go through Board(), so callers must handle null.
 */
#include "game/economy/MarketDataController.h"

#include <string>

#include "engine/core/Log.h"

void MarketDataController::LoadMarketData() {
  for (MarketData& board : marketData) board.LoadMarket();
}

void MarketDataController::SaveMarketData() {
  for (const MarketData& board : marketData) board.SaveMarket();
}

MarketData* MarketDataController::Board(int index, const char* operation) {
  if (Has(index)) return &marketData[std::size_t(index)];
  engine::LogError(std::string(operation) + ": no board " + std::to_string(index) + " among " +
                   std::to_string(marketData.size()));
  return nullptr;
}

MarketData* MarketDataController::GetMarketData(int index) { return Board(index, "GetMarketData"); }

void MarketDataController::SetSelectedMarket(int index) {
  // A bad index clears the selection, so selectedMarket() gives null instead of the previous
  // board.
  _selectedIndex = Board(index, "SetSelectedMarket") ? index : -1;
}

void MarketDataController::ShowReward(int index) {
  MarketData* board = Board(index, "ShowReward");
  if (!board) return;
  // Sets the pot instead of adding to it: with a refill level of 500, a pot of 20 becomes 500, not
  // 520.
  board->currentMoney = board->money;
  board->SaveMarket();
}
