#pragma once
// The roll game: a small slot machine. A roll costs 20 coins, paid before the slots move; the
// slots shuffle number pictures and stop one after another; then a pair pays 300, three of a
// kind 3000 more and three sevens 20000 more. The guide panel with the rules opens on every
// entry. Opened from the reward menu and back to it.
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "game/core/BasicController.h"

class RollMenuView;

class RollMenuController : public BasicController {
 public:
  static constexpr int ROLL_PRICE = 20;
  static constexpr float kMusicVolume = 0.05f;
  static constexpr float kCoinCountSeconds = 0.5f;

  void Initialize() override;
  void OnEnter() override;
  void OnExit() override;

  void OnClickRoll();
  // Ignored while rolling.
  void OnClickBack();
  // Closes the guide panel.
  void OnClickClose();
  void OnRollFinished();
  // Pays every pair and triple the stopped slots show, then counts the coin label up.
  void CheckAndGiveReward();
  // Counts the coin label from coinBeforeWinning to the player's coins.
  void UpdateCoinText();
  // The roll sound, at most once every timerDelay seconds of game time.
  void UpdateSound();
  void EnableButton(engine::ui::Button* button, bool enable);

  RollMenuView* rollMenuView = nullptr;
  bool isRolling = false;  // from the roll until its reward is paid
  int coinBeforeWinning = 0;
  double timer = 0;          // game time the roll sound last played
  float timerDelay = 0.2f;   // seconds

 protected:
  void Awake() override;

 private:
  void AddListener();
  engine::Routine CheckIfRollIsFinished();
};
