/*
 * Runs the main menu from entry to exit. Entering shows the view, subscribes the buttons, settles
 * which of them are usable and starts the delayed bonus offer. The buttons for other screens hand
 * a target state to OnClickDefault, and the move to the next menu runs from the callback given to
 * the view's Hide. The advertisement button passes through a connection check, a popup and
 * AdManager before RewardedCoins pays. Awake must run before entry, since it sets the view that
 * the later methods use unchecked.
 */
#include "game/menus/MainMenuController.h"

#include <string>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UrlOpener.h"
#include "game/core/AudioManager.h"
#include "game/core/CoverController.h"
#include "game/core/GameManager.h"
#include "game/core/PopupController.h"
#include "game/core/UIManager.h"
#include "game/core/UsableButton.h"
#include "game/economy/PlayerController.h"
#include "game/menus/MainMenuView.h"
#include "game/online/AdManager.h"
#include "game/rewards/RewardedCoins.h"

void MainMenuController::Awake() {
  uiManager = UIManager::instance();
  mainMenuView = GetComponent<MainMenuView>();
  mainMenuView->Init();
}

void MainMenuController::Start() {
  // The random number completes the track's name, so a draw of 1 gives "Audio/BGM1".
  std::string track = "Audio/BGM" + std::to_string(GetContext().GetRandom().Range(0, 2));
  AudioManager::Instance().play_bgm(track, true);
}

void MainMenuController::OnEnter() {
  BasicController::OnEnter();
  mainMenuView->Show();
  // The base class drops the subscriptions on exit, so every entry has to make them again.
  AddListener();
  Initialize();
  if (mainMenuView->btnFacebook) mainMenuView->btnFacebook->GetObject().SetActive(false);
}

void MainMenuController::Initialize() {
  EnableReadyButtons();
  if (gameManager->coverController) gameManager->coverController->Open(nullptr);
  StartRoutine(OfferBonusLater());
}

engine::Routine MainMenuController::OfferBonusLater() {
  co_await engine::WaitForSeconds{kBonusDelaySeconds};
  // The player controller is looked at after the wait, not before it, so what counts is whether
  // one exists when the offer is due.
  if (gameManager->playerController) gameManager->playerController->ShowBonus();
}

// Four buttons follow whether the UI manager has their screen. The property button asks the
// context for a scene instead, because its click loads a scene and does not change the menu state.
// Play is left alone.
void MainMenuController::EnableReadyButtons() {
  MainMenuView& view = *mainMenuView;
  UsableButton::Set(view.btnStore, uiManager->HasScreen(GameState::Store));
  UsableButton::Set(view.btnSettings, uiManager->HasScreen(GameState::Settings));
  UsableButton::Set(view.btnDailyReward, uiManager->HasScreen(GameState::DailyReward));
  UsableButton::Set(view.btnLeaderBoard, uiManager->HasScreen(GameState::LeaderBoard));
  UsableButton::Set(view.btnProperty, GetContext().HasScene(kPropertySceneIndex));
}

void MainMenuController::AddListener() {
  MainMenuView& view = *mainMenuView;
  Listen(view.btnPlay->onClick, &MainMenuController::OnClickPlay);
  Listen(view.btnStore->onClick, &MainMenuController::OnClickStore);
  Listen(view.btnSettings->onClick, &MainMenuController::OnClickSettings);
  Listen(view.btnDailyReward->onClick, &MainMenuController::OnClickDailyReward);
  Listen(view.btnLeaderBoard->onClick, &MainMenuController::OnClickLeaderboard);
  Listen(view.btnProperty->onClick, &MainMenuController::OnClickProperty);
  Listen(view.btnRewardAndCoin->onClick, &MainMenuController::OnClickRewardAndCoin);
  Listen(view.btnRate->onClick, &MainMenuController::OnClickRate);
  Listen(view.btnMoreGames->onClick, &MainMenuController::OnClickMoreGames);
  Listen(view.btnFacebook->onClick, &MainMenuController::OnClickFacebook);
}

void MainMenuController::OnExit() {
  BasicController::OnExit();
  // ShowNextMenu is handed to Hide as its callback, so the view decides when the next menu comes
  // up.
  mainMenuView->Hide([this] { ShowNextMenu(); });
}

void MainMenuController::OnClickPlay() { OnClickDefault(GameState::Reward, 0.2f); }

void MainMenuController::OnClickStore() { OnClickDefault(GameState::Store, 0.2f); }

void MainMenuController::OnClickSettings() { OnClickDefault(GameState::Settings, 0.2f); }

void MainMenuController::OnClickDailyReward() { OnClickDefault(GameState::DailyReward, 0.2f); }

void MainMenuController::OnClickLeaderboard() { OnClickDefault(GameState::LeaderBoard, 0.2f); }

// Leaves by a scene load, so it does not go through OnClickDefault as the other screen buttons do.
void MainMenuController::OnClickProperty() { GetContext().RequestLoadScene(kPropertySceneIndex); }

void MainMenuController::OnClickRewardAndCoin() {
  if (!gameManager->IsConnectedToInternet()) {
    RewardedCoins::ShowNoConnection();
    return;
  }
  // The popup's handler runs after this method has returned, so it holds a Ref and tests it; a
  // bare this could point to a controller that has since been destroyed.
  engine::Ref<MainMenuController> self(this);
  PopupController::ShowPopup("WATCH ADS!",
                             "WATCH ADS TO GET " + std::to_string(PlayerController::REWARDANDCOINS_COIN) +
                                 " BONUS COINS!",
                             "WATCH\nAD", "", true, false, true,
                             [self] {
                               if (self) self->OnClickWatch();
                             },
                             {});
}

// AdManager reports the slot's index after a rewarded advertisement, or a failure value when it
// could not be shown. Every result but kShowFailed leads to the payment.
void MainMenuController::OnClickWatch() {
  engine::Ref<MainMenuController> self(this);
  AdManager::instance()->WatchRewardedAds(RewardedCoins::RandomSlot(GetContext().GetRandom()), [self](int result) {
    if (self && result != RewardedCoins::kShowFailed) self->OnFinishedWatchAdCallback();
  });
}

void MainMenuController::OnFinishedWatchAdCallback() { RewardedCoins::Pay(*gameManager->playerController); }

// Takes the name of a setting, not an address. Without settings or an opener, or when opening
// fails, it logs a warning with that name and returns normally, so callers learn nothing of the
// failure.
void MainMenuController::OpenPage(const char* setting) {
  engine::Context& context = GetContext();
  const auto* settings = context.Find<engine::Settings>();
  auto* opener = context.Find<engine::UrlOpener>();
  if (!settings || !opener) {
    engine::LogWarning(std::string("no settings or no address opener: the ") + setting + " page is not opened");
    return;
  }
  if (!opener->Open(settings->Get(setting))) engine::LogWarning(std::string("the ") + setting + " page did not open");
}

void MainMenuController::OnClickRate() {
  OpenPage("storePageUrl");
  // Played whether or not the page opened.
  AudioManager::Instance().play_sfx("Audio/SFX/MouseClick");
}

void MainMenuController::OnClickMoreGames() { OpenPage("developerPageUrl"); }

void MainMenuController::OnClickFacebook() { AudioManager::Instance().play_sfx("Audio/SFX/MouseClick"); }

void MainMenuController::ShowDailyNotification(bool show) { mainMenuView->ShowDailyNotification(show); }

void MainMenuController::OnLoginSuccess() { engine::LogError("OnSuccessLogin"); }
