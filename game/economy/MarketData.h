#pragma once
// One board: its pot money, refill level, price and lock. The configured values are a new
// player's; at run time the same object carries the board's current state, kept in the data file
// named after the board with "Market" appended.
#include <cstdint>
#include <string>

#include "game/core/Records.h"

class MarketData {
 public:
  using SaveMarketData = ::SaveMarketData;
  static inline const std::string MARKET_DATA = "Market";

  std::int32_t index = 0;  // position in the controller's list; 3 is the premium board
  std::string name;        // also names the data file, so each board needs its own
  std::int32_t currentMoney = 0;  // pot money
  std::int32_t money = 0;         // refill level
  std::int32_t price = 0;         // coins that unlock the board; 0 is free
  bool isLock = false;
  std::int32_t timeDuration = 0;  // seconds; lowered by store upgrades, read by nothing else

  // Restores the saved state (a missing file is written from the current values); index stays.
  void LoadMarket();
  void SaveMarket() const;

 private:
  SaveMarketData ToRecord() const;
  std::string FileName() const { return name + MARKET_DATA; }
};
