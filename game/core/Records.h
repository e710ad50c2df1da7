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

// Every throw the player has had paid (the "ThrowStatistics" file): how often each colour came
// up over all dice, the coins staked, won and lost, the biggest win of a turn, and the last
// throws as one digit (the ColorType value) per die, oldest first.
struct SaveThrowStatistics {
  std::int64_t red = 0, green = 0, white = 0, blue = 0, pink = 0, yellow = 0;
  std::int64_t throws = 0;
  std::int64_t staked = 0;
  std::int64_t won = 0;   // winnings, without the stakes that came back
  std::int64_t lost = 0;  // stakes of colours that came up on no die
  std::int64_t biggestWin = 0;
  std::string lastThrows;

  bool operator==(const SaveThrowStatistics&) const = default;
  // Counts, coins and throws only grow from 0; three dice a throw; digits of colours only.
  std::string Implausible() const {
    for (std::int64_t v : {red, green, white, blue, pink, yellow, throws, staked, won, lost, biggestWin})
      if (v < 0) return "a negative figure (" + std::to_string(v) + ")";
    // Bounded first so that the sum below cannot overflow.
    if (throws > INT64_MAX / 18) return "more throws than a player can make (" + std::to_string(throws) + ")";
    for (std::int64_t v : {red, green, white, blue, pink, yellow})
      if (v > 3 * throws) return "a colour counted more often than there were dice";
    if (red + green + white + blue + pink + yellow != 3 * throws)
      return "colour counts that are not three dice for each of " + std::to_string(throws) + " throws";
    if (biggestWin > won) return "a biggest win above all winnings";
    if (lastThrows.size() % 3 != 0 || std::int64_t(lastThrows.size()) > 3 * throws ||
        lastThrows.find_first_not_of("012345") != std::string::npos)
      return "last throws that are not three colours each";
    return {};
  }
  static const engine::data::RecordDescription<SaveThrowStatistics>& Description() {
    using engine::data::Field;
    using S = SaveThrowStatistics;
    static const engine::data::RecordDescription<S> d{
        "SaveThrowStatistics",
        {Field("red", &S::red), Field("green", &S::green), Field("white", &S::white), Field("blue", &S::blue),
         Field("pink", &S::pink), Field("yellow", &S::yellow), Field("throws", &S::throws),
         Field("staked", &S::staked), Field("won", &S::won), Field("lost", &S::lost),
         Field("biggestWin", &S::biggestWin), Field("lastThrows", &S::lastThrows)}};
    return d;
  }
};
