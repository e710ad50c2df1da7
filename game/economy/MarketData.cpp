/*
 * Carries a board's changing state to and from its data file through a SaveMarketData record; name
 * and price are not part of it.
 */
#include "game/economy/MarketData.h"

#include "game/core/Utils.h"

MarketData::SaveMarketData MarketData::ToRecord() const {
  return SaveMarketData{index, currentMoney, money, timeDuration, isLock};
}

void MarketData::LoadMarket() {
  // Starting from the current values means a missing file leaves the board unchanged.
  SaveMarketData record = ToRecord();
  Common::Utils::Load(FileName(), record);
  currentMoney = record.sCurrentMoney;
  money = record.sMoney;
  timeDuration = record.sTimeDuration;
  isLock = record.sIsLocked;
}

void MarketData::SaveMarket() const { Common::Utils::Save(FileName(), ToRecord()); }
