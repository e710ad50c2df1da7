#pragma once
// The bet book of the turn in progress: at most one record per colour, shared by reference with
// every caller. It does no checks and touches no coins.
#include <map>

#include "engine/core/Component.h"
#include "game/play/BetData.h"

class BetController : public engine::Component {
 public:
  // True when the book holds any record, whatever its amount.
  bool hasBet() const { return !dictOfBet.empty(); }
  std::int32_t GetBetAmount(ColorType type) const;
  // Get-or-create.
  BetData& GetBetData(ColorType type);
  void SetDataValue(const BetData& data);
  void ClearType(ColorType type);
  void ResetAllBets();
  // Sum over the records of RED to YELLOW that exist; never creates one. Stops at the 32-bit
  // range instead of wrapping.
  std::int32_t GetCurrentTotalBetAmount() const;

  // A map's records keep their address while others are added or removed.
  std::map<ColorType, BetData> dictOfBet;
};
