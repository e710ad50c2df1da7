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
  std::string track = "Audio/BGM" + std::to_string(GetContext().GetRandom().Range(0, 2));
  AudioManager::Instance().play_bgm(track, true);
}

void MainMenuController::OnEnter() {
  BasicController::OnEnter();
  mainMenuView->Show();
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
  if (gameManager->playerController) gameManager->playerController->ShowBonus();
}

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
  view.btnPlay->onClick.AddListener(this, &MainMenuController::OnClickPlay);
  view.btnStore->onClick.AddListener(this, &MainMenuController::OnClickStore);
  view.btnSettings->onClick.AddListener(this, &MainMenuController::OnClickSettings);
  view.btnDailyReward->onClick.AddListener(this, &MainMenuController::OnClickDailyReward);
  view.btnLeaderBoard->onClick.AddListener(this, &MainMenuController::OnClickLeaderboard);
  view.btnProperty->onClick.AddListener(this, &MainMenuController::OnClickProperty);
  view.btnRewardAndCoin->onClick.AddListener(this, &MainMenuController::OnClickRewardAndCoin);
  view.btnRate->onClick.AddListener(this, &MainMenuController::OnClickRate);
  view.btnMoreGames->onClick.AddListener(this, &MainMenuController::OnClickMoreGames);
  view.btnFacebook->onClick.AddListener(this, &MainMenuController::OnClickFacebook);
}

void MainMenuController::RemoveListener() {
  MainMenuView& view = *mainMenuView;
  view.btnPlay->onClick.RemoveListener(this, &MainMenuController::OnClickPlay);
  view.btnStore->onClick.RemoveListener(this, &MainMenuController::OnClickStore);
  view.btnSettings->onClick.RemoveListener(this, &MainMenuController::OnClickSettings);
  view.btnDailyReward->onClick.RemoveListener(this, &MainMenuController::OnClickDailyReward);
  view.btnLeaderBoard->onClick.RemoveListener(this, &MainMenuController::OnClickLeaderboard);
  view.btnProperty->onClick.RemoveListener(this, &MainMenuController::OnClickProperty);
  view.btnRewardAndCoin->onClick.RemoveListener(this, &MainMenuController::OnClickRewardAndCoin);
  view.btnRate->onClick.RemoveListener(this, &MainMenuController::OnClickRate);
  view.btnMoreGames->onClick.RemoveListener(this, &MainMenuController::OnClickMoreGames);
  view.btnFacebook->onClick.RemoveListener(this, &MainMenuController::OnClickFacebook);
}

void MainMenuController::OnExit() {
  RemoveListener();
  mainMenuView->Hide([this] { ShowNextMenu(); });
}

void MainMenuController::OnClickPlay() { OnClickDefault(GameState::Reward, 0.2f); }

void MainMenuController::OnClickStore() { OnClickDefault(GameState::Store, 0.2f); }

void MainMenuController::OnClickSettings() { OnClickDefault(GameState::Settings, 0.2f); }

void MainMenuController::OnClickDailyReward() { OnClickDefault(GameState::DailyReward, 0.2f); }

void MainMenuController::OnClickLeaderboard() { OnClickDefault(GameState::LeaderBoard, 0.2f); }

void MainMenuController::OnClickProperty() { GetContext().RequestLoadScene(kPropertySceneIndex); }

void MainMenuController::OnClickRewardAndCoin() {
  if (!gameManager->IsConnectedToInternet()) {
    RewardedCoins::ShowNoConnection();
    return;
  }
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

void MainMenuController::OnClickWatch() {
  engine::Ref<MainMenuController> self(this);
  AdManager::instance()->WatchRewardedAds(RewardedCoins::RandomSlot(GetContext().GetRandom()), [self](int result) {
    if (self && result != RewardedCoins::kShowFailed) self->OnFinishedWatchAdCallback();
  });
}

void MainMenuController::OnFinishedWatchAdCallback() { RewardedCoins::Pay(*gameManager->playerController); }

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
  AudioManager::Instance().play_sfx("Audio/SFX/MouseClick");
}

void MainMenuController::OnClickMoreGames() { OpenPage("developerPageUrl"); }

void MainMenuController::OnClickFacebook() { AudioManager::Instance().play_sfx("Audio/SFX/MouseClick"); }

void MainMenuController::ShowDailyNotification(bool show) { mainMenuView->ShowDailyNotification(show); }

void MainMenuController::OnLoginSuccess() { engine::LogError("OnSuccessLogin"); }
