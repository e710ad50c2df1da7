#pragma once
// The turn screen: a colour is chosen on the board, a stake entered for it, the pull slider (or
// instant) throws the dice, and once they are at rest the result is read, paid, saved and shown
// on the result screen. The count of the board's tap-handler registrations follows the states
// exactly: every choose-colour entry adds one, every pull-trigger entry and every exit removes
// one.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/time/Routine.h"
#include "game/core/BasicController.h"
#include "game/core/ColorType.h"

#include <string_view>

class Cube;
class InGameView;
class MarketData;
class ResultHighlight;

class InGameController final : public BasicController {
 public:
  enum class InGameState { CHOOSECOLOR = 0, PLACEBET = 1, PULLTRIGGER = 2, DISPLAYCUBE = 3, AWARD = 4 };

  static constexpr int kPremiumBoard = 3;            // the board whose pot is unlimited
  static constexpr float kMusicVolume = 0.05f;
  static constexpr float kResultCheckSeconds = 1;    // game time from rest to the result
  // Game time from the payout to the result screen: the coins land and the player takes in the
  // dice and the colours that came up before the result card covers them.
  static constexpr float kGameOverSeconds = 3;
  // Of those, how long the camera stays down on the dice (it came down when they rested).
  static constexpr float kCloseUpSeconds = 1.4f;
  static constexpr float kRefillMessageSeconds = 0.6f;  // game time from the result screen to the purse message
  static inline const char* const PLACEHOLDER = "ENTER AMOUNT";

  InGameView* inGameView = nullptr;
  InGameState currentState = InGameState::CHOOSECOLOR;
  bool endTurn = false;  // the result check of this throw has begun
  engine::Event<InGameState> OnChangeInGameState;
  engine::Event<int> OnFinisheBet;  // a colour's new total stake
  MarketData* currentMarketData = nullptr;
  bool isPremiumLevel = false;
  float timer = 0;             // game time of the last pull click
  float timerDelay = 0.15f;    // seconds between two pull clicks at least

  // A throw is being read: the dice read their colours only while this holds.
  bool startGame() const { return _startGame; }
  // For throws read outside a turn (the throw simulation); a turn sets it by its pull.
  void SetStartGame(bool reading) { _startGame = reading; }
  // From the pull that sets the dice moving until the next fresh turn the board takes no tap
  // and no stake is placed, raised or cancelled: a stake on a throw already under way could be
  // taken and never paid, or paid after the stakes were handed back.
  bool stakesClosed() const { return _stakesClosed; }
  // The marks of the result on the table (none in a scene without them).
  ResultHighlight* Highlight() const;
  // The turn is left for good through the pause screen: a throw under way ends unread (no result
  // check runs for it, the dice go back into the holder).
  void LeaveTurn();

  void Initialize() override;
  void OnEnter() override;
  void OnExit() override;

  void SetInGameState(InGameState state);
  void OnClickNext();
  void OnClickBack();
  void OnClickPause();
  void OnClickShuffle();
  void OnClickInstant();
  void OnPullSlider(float value);
  void UpdateCoinsAndPotMoney();
  void ShowCoin(int index, engine::Vec3 position, int amount, bool show);
  void OnClickWatchAds();
  void FinishedAddCallback();

  // Bet entry, for the colour last tapped on the board.
  void ShowEnterAmount();
  void OnClickEnterAmount();
  void OnClickDoneEnterAmount();
  void OnValueChangeAmount(std::string amount);
  void OnClickBet(int bet);
  void OnClickClear();
  void OnClickAllIn();
  void OnClickOKBet();
  void OnClickCancel();
  void OnCancelBet();
  void ReturnBet();

  static constexpr std::string_view InGameStateName(InGameState state) {
    constexpr std::string_view names[] = {"CHOOSECOLOR", "PLACEBET", "PULLTRIGGER", "DISPLAYCUBE", "AWARD"};
    return names[static_cast<int>(state)];
  }

  // The result.
  engine::Routine DelayResultCheck(float time);
  void OnRestartCube();
  // One die per colour read, in the dice's order; none that reads NONE.
  std::vector<Cube*> FilterCubeList() const;
  void GetPrize();
  void GetPrizeTaken();
  void CheckIfWinOrLose();
  // The paid throw goes into the player's statistics, saved with the rest of the turn.
  void RecordThrow() const;
  void UpdateMarketValue();
  // Refills a purse that is exactly empty; whether it did.
  bool CheckPlayerCoin();
  void ShowPurseRefilled();
  void SaveStatus();
  engine::Routine DelayGamoverScreen(float delay);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void AddListener();
  void StartFreshTurn();
  void PointTapHint();
  void ShowPullControls();
  // The dice at rest: the result marked on the table, the camera down to the dice.
  void ShowDiceAtRest();
  // The dice put back: the marks gone, the camera back to its pose, coins in flight landed.
  void ClearDiceAtRest();
  // Coins from each die that shows a staked colour to the balance, counting up from `before`.
  void FlyWinnings(int before);

  ColorType SelectedColor() const;
  // A refusal of the stake: the warning popup.
  void Refuse(const std::string& message, bool withCancel, std::function<void()> onOk);

  bool _startGame = false;
  bool _stakesClosed = false;
  mutable engine::Ref<ResultHighlight> highlight_;
};
