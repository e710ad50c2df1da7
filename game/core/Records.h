#pragma once
// The records the game keeps in its data files, as the serialiser sees them. Each owning
// subsystem uses its record from here; the member names and types are those of the files.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/data/RecordDescription.h"
#include "engine/platform/DateTime.h"

// The player's possessions (the "PlayerData" file). Members store properties, hence the names.
struct PlayerData {
  std::int32_t coins = 0;
  bool isBGMOn = false;
  bool isSFXOn = false;
  bool isLoggedInToFB = false;
  std::optional<std::string> playerName;  // null in files whose name was never set
  std::int32_t gold = 0;

  bool operator==(const PlayerData&) const = default;
  // The game never stores negative coins or gold (every charge is checked against them first).
  std::string Implausible() const {
    if (coins < 0) return "negative coins (" + std::to_string(coins) + ")";
    if (gold < 0) return "negative gold (" + std::to_string(gold) + ")";
    return {};
  }
  static const engine::data::RecordDescription<PlayerData>& Description() {
    using engine::data::Field;
    static const engine::data::RecordDescription<PlayerData> d{
        "PlayerData",
        {Field("<coins>k__BackingField", &PlayerData::coins), Field("<isBGMOn>k__BackingField", &PlayerData::isBGMOn),
         Field("<isSFXOn>k__BackingField", &PlayerData::isSFXOn),
         Field("<isLoggedInToFB>k__BackingField", &PlayerData::isLoggedInToFB),
         Field("<playerName>k__BackingField", &PlayerData::playerName), Field("<gold>k__BackingField", &PlayerData::gold)}};
    return d;
  }
};

// One board's saved state (the board's name + "Market" file); declared inside MarketData.
struct SaveMarketData {
  std::int32_t sID = 0;
  std::int32_t sCurrentMoney = 0;
  std::int32_t sMoney = 0;
  std::int32_t sTimeDuration = 0;
  bool sIsLocked = false;

  bool operator==(const SaveMarketData&) const = default;
  // A pot that falls to 0 or below is refilled before it is saved, and refill levels are positive.
  std::string Implausible() const {
    if (sCurrentMoney < 0) return "a negative pot (" + std::to_string(sCurrentMoney) + ")";
    if (sMoney < 0) return "a negative refill level (" + std::to_string(sMoney) + ")";
    return {};
  }
  static const engine::data::RecordDescription<SaveMarketData>& Description() {
    using engine::data::Field;
    static const engine::data::RecordDescription<SaveMarketData> d{
        "MarketData+SaveMarketData",
        {Field("sID", &SaveMarketData::sID), Field("sCurrentMoney", &SaveMarketData::sCurrentMoney),
         Field("sMoney", &SaveMarketData::sMoney), Field("sTimeDuration", &SaveMarketData::sTimeDuration),
         Field("sIsLocked", &SaveMarketData::sIsLocked)}};
    return d;
  }
};

// The store's bought items (the "StoreData" file).
struct SaveItem {
  std::string indexes;

  bool operator==(const SaveItem&) const = default;
  static const engine::data::RecordDescription<SaveItem>& Description() {
    static const engine::data::RecordDescription<SaveItem> d{"SaveItem", {engine::data::Field("indexes", &SaveItem::indexes)}};
    return d;
  }
};

// The daily reward's state (the "DailyRewardTime" file).
struct SaveDaily {
  engine::DateTime time;
  std::int32_t days = 0;
  std::int32_t claimedDays = 0;
  bool hasPendingDaliyReward = false;
  std::int32_t adjustedTime = 0;  // seconds

  bool operator==(const SaveDaily&) const = default;
  static const engine::data::RecordDescription<SaveDaily>& Description() {
    using engine::data::Field;
    static const engine::data::RecordDescription<SaveDaily> d{
        "SaveDaily",
        {Field("time", &SaveDaily::time), Field("days", &SaveDaily::days), Field("claimedDays", &SaveDaily::claimedDays),
         Field("hasPendingDaliyReward", &SaveDaily::hasPendingDaliyReward),
         Field("adjustedTime", &SaveDaily::adjustedTime)}};
    return d;
  }
};
