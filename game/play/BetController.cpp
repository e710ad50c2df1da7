/*
 * Keeps the turn's bets in a map by colour, where a missing record counts as a stake of 0.
 */
#include "game/play/BetController.h"

#include "game/core/SaturatingMath.h"

std::int32_t BetController::GetBetAmount(ColorType type) const {
  auto it = dictOfBet.find(type);
  return it == dictOfBet.end() ? 0 : it->second.betAmount;
}

BetData& BetController::GetBetData(ColorType type) {
  auto [it, inserted] = dictOfBet.try_emplace(type);
  if (inserted) it->second.betType = type;
  return it->second;
}

void BetController::SetDataValue(const BetData& data) {
  // The record's moneyBet list is left as it was; chips in `data` are not taken over.
  BetData& record = GetBetData(data.betType);
  record.betType = data.betType;
  record.betAmount = data.betAmount;
  record.hasBet = data.hasBet;
}

// Drops the record with its chip pointers, but does not return the chips to their pool.
void BetController::ClearType(ColorType type) { dictOfBet.erase(type); }

void BetController::ResetAllBets() { dictOfBet.clear(); }

std::int32_t BetController::GetCurrentTotalBetAmount() const {
  std::int32_t total = 0;
  for (ColorType c : kAllColors)
    if (auto it = dictOfBet.find(c); it != dictOfBet.end()) total = SaturatingAdd(total, it->second.betAmount);
  return total;
}
