#pragma once
// What the player owns: the saved record (coins, gold, name, sound switches) and the tallies of
// the turn in progress. Coins and gold stop at the ends of the 32-bit range instead of wrapping.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "game/core/Records.h"

class PlayerController : public engine::Component {
 public:
  static inline const std::string PLAYER_DATA = "PlayerData";

  static constexpr std::int32_t INITIAL_COIN = 5000;
  static constexpr std::int32_t REFRESH_REWARD_COIN = 1000;
  static constexpr std::int32_t INGAME_REWARD_COIN = 2000;
  static constexpr std::int32_t LOGGEDINFB_REWARD_COIN = 750;
  static constexpr std::int32_t SHAREFB_REWARD_COIN = 750;
  static constexpr std::int32_t REWARDANDCOINS_COIN = 3000;
  static constexpr std::int32_t REWARD_NORMAL_ROLL_COIN = 300;
  static constexpr std::int32_t REWARD_ALMOST_JACKPOT = 3000;
  static constexpr std::int32_t REWARD_JACKPOT = 20000;
  // The welcome bonus, as much as a new player starts with.
  static constexpr std::int32_t BONUS_COIN = INITIAL_COIN;
  // The preference (an integer) set to 1 once the welcome bonus has been taken.
  static inline const std::string BONUS_ID = "BONUS";

  // The tallies of the turn in progress; never saved.
  std::int32_t prizeGiven = 0;      // paid by the board to the player
  std::int32_t prizeTaken = 0;      // lost by the player to the board
  std::int32_t totalBetAmount = 0;  // staked in this turn
  bool win = false;
  bool draw = false;

  // The one record, from the first Load on (std::bad_optional_access before it).
  PlayerData& playerData() { return _playerData.value(); }
  const PlayerData& playerData() const { return _playerData.value(); }

  // Creates the record on the first call, replaces it by the file's when there is one (else
  // writes it), names it when unnamed, and passes the sound switches to the audio manager. Four
  // name digits 0-8 are drawn from the context's random source on every call.
  void Load();
  // Load, then the three numeric tallies to 0.
  void Init();
  void Save();
  // Adds to the balance (coin may be negative), posts the new balance, then saves.
  void AddCoin(int coin);
  // Adds to the record's gold; saved by the next Save.
  void AddGold(int gold);
  // Gives back a non-negative totalBetAmount (saved by the caller's next save).
  void ReturnBet();
  void Reset();
  // Offers the welcome bonus until it is taken: OK pays it and records it in the preferences;
  // the close button only closes. Without a preferences store nothing is offered.
  void ShowBonus();

  void OnFinishedPlayerRefresh(int index);  // index is ignored
  void RewardVideoIngameCoin();
  void RewardLoggedInFBCoin();
  void RewardShareFBCoin();
  void RewardAndsCoinsCoin();
  // 0, 1, 2: the normal roll, the almost-jackpot and the jackpot; any other index gives nothing.
  void RewardRoll(int index);

 private:
  std::string DrawPlayerName();
  bool BonusTaken() const;
  void AcceptBonus();
  void KeepBonusOfLostPreferences();

  std::optional<PlayerData> _playerData;
};
