/*
 * Holds the player's record in memory and writes it to its data file. Init loads the record,
 * passes the sound switches on and clears the turn's tallies. The coin rewards go through AddCoin,
 * which limits the balance, posts it and saves, while AddGold and ReturnBet change memory and
 * leave the writing to a later Save. The welcome bonus runs from ShowBonus through the popup's OK
 * button to AcceptBonus, with BonusTaken as the gate at both ends. Load has to run before anything
 * that touches the record.
 */
#include "game/economy/PlayerController.h"

#include "engine/core/Context.h"
#include "engine/platform/Preferences.h"
#include "game/core/AudioManager.h"
#include "game/core/PopupController.h"
#include "game/core/SaturatingMath.h"
#include "game/core/SaveBatch.h"
#include "game/core/Utils.h"
#include "game/online/LeaderboardManager.h"

std::string PlayerController::DrawPlayerName() {
  engine::Random& random = GetContext().GetRandom();
  std::string name = "Player";
  for (int i = 0; i < 4; ++i) name += std::to_string(random.Range(0, 9));  // 9 is never drawn
  return name;
}

void PlayerController::Load() {
  const std::string generatedName = DrawPlayerName();
  if (!_playerData) _playerData = PlayerData{INITIAL_COIN, true, true, false, generatedName, 0};
  if (Common::Utils::IsFileExisting(PLAYER_DATA)) {
    Common::Utils::Load(PLAYER_DATA, *_playerData);
    // Reached only when a player file exists, which is what marks a returning player; a new player
    // keeps the offer even if the preferences were damaged.
    KeepBonusOfLostPreferences();
  } else {
    Save();
  }
  PlayerData& data = *_playerData;
  // A name filled in here stays in memory until the next Save writes it.
  if (!data.playerName || data.playerName->empty()) data.playerName = generatedName;
  AudioManager& audio = AudioManager::Instance();
  audio.sfxon(data.isSFXOn);
  audio.bgmon(data.isBGMOn);
}

void PlayerController::Init() {
  Load();
  Reset();
}

void PlayerController::Save() { Common::Utils::Save(PLAYER_DATA, playerData()); }

void PlayerController::AddCoin(int coin) {
  PlayerData& data = playerData();
  // With 2147483000 coins, adding 1000 gives 2147483647, the top of the range, not a negative
  // balance.
  data.coins = SaturatingAdd(data.coins, coin);
  if (LeaderboardManager* leaderboard = LeaderboardManager::instance())
    leaderboard->AddScoreWithPipe(data.playerName.value_or(""), data.coins);
  Save();
}

void PlayerController::AddGold(int gold) { playerData().gold = SaturatingAdd(playerData().gold, gold); }

void PlayerController::ReturnBet() {
  if (totalBetAmount >= 0) playerData().coins = SaturatingAdd(playerData().coins, totalBetAmount);
}

// win and draw keep their values.
void PlayerController::Reset() {
  prizeGiven = 0;
  prizeTaken = 0;
  totalBetAmount = 0;
}

bool PlayerController::BonusTaken() const {
  const auto* preferences = GetContext().Find<engine::Preferences>();
  // A missing store counts as taken, so AcceptBonus stops before it pays a bonus it could not
  // record.
  return !preferences || preferences->GetInt(BONUS_ID) > 0;
}

void PlayerController::KeepBonusOfLostPreferences() {
  auto* preferences = GetContext().Find<engine::Preferences>();
  // A mark already present is kept as it is, whatever its value.
  if (!preferences || !preferences->WasDamaged() || preferences->HasKey(BONUS_ID)) return;
  // A returning player whose preferences were lost may have taken the bonus: it is not offered again.
  engine::LogWarning("the preferences were lost; the welcome bonus of this returning player counts as taken");
  preferences->SetInt(BONUS_ID, 1);
}

void PlayerController::ShowBonus() {
  if (!GetContext().Find<engine::Preferences>()) {
    engine::LogWarning("no preferences store: the welcome bonus could not be recorded, so it is not offered");
    return;
  }
  if (BonusTaken()) return;
  // The popup's callback can run after this controller is gone, so it holds a Ref and tests it.
  engine::Ref<PlayerController> self(this);
  PopupController::ShowPopup("THANK YOU!", "THANK YOU FOR PLAYING QUORVELLA! YOU HAVE A BONUS OF 5000 COINS", "OK", "",
                             true, false, true, [self] {
                               if (self) self->AcceptBonus();
                             },
                             {});
}

void PlayerController::AcceptBonus() {
  // Two offers shown at once share one OK press: the bonus is still paid only once.
  if (BonusTaken()) return;
  // The coins and the mark of the bonus are saved together: a crash between them would pay twice.
  Common::SaveBatch bonus;
  AddCoin(BONUS_COIN);
  // Find is not null here: without a store BonusTaken has already returned true.
  GetContext().Find<engine::Preferences>()->SetInt(BONUS_ID, 1);
  bonus.Commit();
}

void PlayerController::OnFinishedPlayerRefresh(int /*index*/) { AddCoin(REFRESH_REWARD_COIN); }

void PlayerController::RewardVideoIngameCoin() { AddCoin(INGAME_REWARD_COIN); }

void PlayerController::RewardLoggedInFBCoin() {
  // Set before AddCoin, whose Save then writes the flag and the coins together.
  playerData().isLoggedInToFB = true;
  AddCoin(LOGGEDINFB_REWARD_COIN);
}

void PlayerController::RewardShareFBCoin() { AddCoin(SHAREFB_REWARD_COIN); }

void PlayerController::RewardAndsCoinsCoin() { AddCoin(REWARDANDCOINS_COIN); }

void PlayerController::RewardRoll(int index) {
  switch (index) {
    case 0: AddCoin(REWARD_NORMAL_ROLL_COIN); break;
    case 1: AddCoin(REWARD_ALMOST_JACKPOT); break;
    case 2: AddCoin(REWARD_JACKPOT); break;
    default: break;
  }
}
