/*
 * Drives the reward menu, a hub whose buttons each lead to another game state, except the watch
 * button, which stays here and earns coins through an advertisement. Entering attaches the click
 * listeners and then shows the panel. Leaving hides the panel, and the next menu is brought up
 * from the callback handed to Hide. The wording and the payment of the advertisement are left to
 * RewardedCoins.
 */
#include "game/rewards/RewardMenuController.h"

#include "engine/core/Context.h"
#include "game/core/CoverController.h"
#include "game/core/GameManager.h"
#include "game/core/UIManager.h"
#include "game/core/UsableButton.h"
#include "game/online/AdManager.h"
#include "game/rewards/RewardMenuView.h"
#include "game/rewards/RewardedCoins.h"

void RewardMenuController::Awake() {
  uiManager = UIManager::instance();
  rewardMenuView = GetComponent<RewardMenuView>();
}

void RewardMenuController::OnEnter() {
  BasicController::OnEnter();
  AddListener();
  Initialize();
}

void RewardMenuController::Initialize() {
  rewardMenuView->Show();
  // The mining and roll screens come later; until they exist their buttons stay unusable.
  UsableButton::Set(rewardMenuView->btnBuy, uiManager->HasScreen(GameState::TapMenu));
  UsableButton::Set(rewardMenuView->btnRoll, uiManager->HasScreen(GameState::Roll));
  if (gameManager->coverController) gameManager->coverController->OpenThreeFourth();
}

void RewardMenuController::AddListener() {
  RewardMenuView& view = *rewardMenuView;
  Listen(view.btnBack->onClick, &RewardMenuController::OnClickBack);
  Listen(view.btnPlay->onClick, &RewardMenuController::OnClickPlay);
  Listen(view.btnBuy->onClick, &RewardMenuController::OnClickBuy);
  Listen(view.btnRoll->onClick, &RewardMenuController::OnClickRoll);
  Listen(view.btnWatch->onClick, &RewardMenuController::OnClickWatch);
}

void RewardMenuController::OnExit() {
  BasicController::OnExit();
  rewardMenuView->Hide([this] { ShowNextMenu(); });
}

void RewardMenuController::OnClickBack() { OnClickDefault(GameState::MainMenu, 0.2f); }

void RewardMenuController::OnClickPlay() { OnClickDefault(GameState::LevelMenu, 0.2f); }

void RewardMenuController::OnClickBuy() { OnClickDefault(GameState::TapMenu, 0.2f); }

void RewardMenuController::OnClickRoll() { OnClickDefault(GameState::Roll, 0.2f); }

// Checks the connection first, so an offline player gets a popup and no advertisement is
// requested.
void RewardMenuController::OnClickWatch() {
  if (!gameManager->IsConnectedToInternet()) {
    RewardedCoins::ShowNoConnection();
    return;
  }
  // The result arrives through a callback, by which time this controller may be gone; the Ref lets
  // the callback notice that and do nothing.
  engine::Ref<RewardMenuController> self(this);
  AdManager::instance()->WatchRewardedAds(RewardedCoins::RandomSlot(GetContext().GetRandom()), [self](int result) {
    // Only kShowFailed (-1) withholds the coins; every other result value pays.
    if (self && result != RewardedCoins::kShowFailed) self->OnFinishedWatchAdCallback();
  });
}

void RewardMenuController::OnFinishedWatchAdCallback() { RewardedCoins::Pay(*gameManager->playerController); }
