#pragma once
// The hub between the main menu and the ways of getting coins: the board selection (to play),
// gold mining, the roll game, and a rewarded advertisement for coins.
#include "game/core/BasicController.h"

class RewardMenuView;

class RewardMenuController : public BasicController {
 public:
  void Initialize() override;
  void OnEnter() override;
  void OnExit() override;

  void OnClickBack();
  void OnClickPlay();
  void OnClickBuy();
  void OnClickRoll();
  void OnClickWatch();
  // Pays the advertisement's coins and says so.
  void OnFinishedWatchAdCallback();

  RewardMenuView* rewardMenuView = nullptr;

 protected:
  void Awake() override;

 private:
  void AddListener();
};
