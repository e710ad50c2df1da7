#pragma once
// The first screen and the hub: play (through the reward menu), the store, the settings, the
// daily reward, the leaderboard, the property showcase, a rewarded advertisement for coins and
// the game's two outside pages. It offers the welcome bonus 1 s after every entry and carries the
// daily-reward badge.
#include "engine/time/Routine.h"
#include "game/core/BasicController.h"

class MainMenuView;

class MainMenuController : public BasicController {
 public:
  static constexpr float kBonusDelaySeconds = 1;  // game time after entry
  static constexpr int kPropertySceneIndex = 1;

  void Initialize() override;
  void OnEnter() override;
  void OnExit() override;

  void OnClickPlay();
  void OnClickStore();
  void OnClickSettings();
  void OnClickDailyReward();
  void OnClickLeaderboard();
  void OnClickProperty();
  void OnClickRewardAndCoin();
  void OnClickWatch();
  // Pays the advertisement's coins and says so.
  void OnFinishedWatchAdCallback();
  void OnClickRate();
  void OnClickMoreGames();
  void OnClickFacebook();
  void ShowDailyNotification(bool show);
  void OnLoginSuccess();

  MainMenuView* mainMenuView = nullptr;

 protected:
  void Awake() override;
  // Starts the menu music once per scene.
  void Start() override;

 private:
  void AddListener();
  // Lets the buttons whose screens are not built yet stay unusable.
  void EnableReadyButtons();
  void OpenPage(const char* setting);
  engine::Routine OfferBonusLater();
};
