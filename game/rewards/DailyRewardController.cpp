/*
 * Connects the day logic to the menu badge, the reward rows and the player's coins. Awake builds
 * the DailyReward and subscribes to its marks, so Update can lead to OnFinishedDailyReward even
 * while the screen is closed; entering the screen adds the countdown and button listeners, and
 * leaving it drops them. A claim runs through OnClickClaimed to the streak record, the coins, the
 * leaderboard and a popup. The reward data and the row views are matched by index, and each list
 * is checked against its own length.
 */
#include "game/rewards/DailyRewardController.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "game/core/CoverController.h"
#include "game/core/GameManager.h"
#include "game/core/PopupController.h"
#include "game/core/SaturatingMath.h"
#include "game/core/SaveBatch.h"
#include "game/core/UIManager.h"
#include "game/economy/PlayerController.h"
#include "game/menus/MainMenuController.h"
#include "game/online/LeaderboardManager.h"
#include "game/rewards/DailyRewardView.h"
#include "game/rewards/RewardView.h"

namespace {
std::string Upper(std::string text) {
  // The parameter is an unsigned char because toupper is undefined for negative values other than
  // EOF, which a plain char can hold.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  return text;
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }
}  // namespace

void DailyRewardController::Awake() {
  uiManager = UIManager::instance();
  dailyRewardView = GetComponent<DailyRewardView>();
  engine::Context* context = &GetContext();
  dailyReward = std::make_unique<DailyReward>(DAILY_REWARD_TIME, kMaxDays, [context] { return context->GetClock().Now(); });
  // Subscribing after construction misses nothing: the constructor raises no event, and even a
  // first start waits for the first update to offer day 0.
  dailyReward->AddCallBack(this, &DailyRewardController::OnFinishedDailyReward);
  claimedDay = dailyReward->saveDailyData().claimedDays;
  // With a reward pending, an index of 3 means that day 2 is waiting, and an index of 0 means day
  // 4.
  const int index = dailyReward->indexDays();
  // A pending day is the one before indexDays; after the streak's last day indexDays wrapped to 0.
  if (dailyReward->hasPendingDailyReward()) currentDay = index == 0 ? dailyReward->maxIndexDays() : index - 1;
  else currentDay = index;
  // ShowDailyNotification does nothing while the game manager or its main menu is absent, so a
  // saved pending reward is announced at the end of the frame rather than from inside Awake.
  StartRoutine(NotifyAtEndOfFrame());
}

engine::Routine DailyRewardController::NotifyAtEndOfFrame() {
  co_await engine::EndOfFrame{};
  ShowDailyNotification(dailyReward->indexDays() >= 0 && dailyReward->hasPendingDailyReward());
}

void DailyRewardController::Update() { dailyReward->UpdateDailyReward(); }

// Also writes what the day logic changed only in memory, such as a last mark moved back with the
// clock.
void DailyRewardController::OnApplicationQuit() { dailyReward->SaveDailyData(); }

void DailyRewardController::ShowDailyNotification(bool show) {
  GameManager* manager = GameManager::instance();
  if (manager && manager->mainMenuController) manager->mainMenuController->ShowDailyNotification(show);
}

void DailyRewardController::OnFinishedDailyReward(int index) {
  engine::LogError("finish reward " + std::to_string(index));
  currentDay = index;
  UpdateDailyRewardUI();
  ShowDailyNotification(index >= 0);
  // While the event runs, the day logic has not yet marked this day as pending, so the refresh
  // above cannot pick out its row; the button is switched on here. The test for -1 comes first
  // because the cast would turn it into a huge index.
  if (index >= 0 && std::size_t(index) < dailyRewardView->rewardViews.size())
    dailyRewardView->rewardViews[std::size_t(index)]->SetButtonActive(true);
}

void DailyRewardController::UpdateDailyRewardUI() {
  claimedDay = dailyReward->saveDailyData().claimedDays;
  const bool pending = dailyReward->hasPendingDailyReward();
  for (std::size_t i = 0; i < rewardDatas.size(); ++i) {
    RewardData& row = rewardDatas[i];
    const int day = int(i);
    // claimedDay is one past the last claimed day: a value of 3 marks rows 0, 1 and 2 as claimed.
    row.isClaimed = day < claimedDay;
    engine::LogError("i " + std::to_string(day) + " claimedDay " + std::to_string(claimedDay) + " i < claimedDay " +
                     TrueFalse(row.isClaimed) + " current day " + std::to_string(currentDay) + " has pending " +
                     TrueFalse(pending));
    dailyRewardView->SetRewardView(day, Upper(row.title), std::to_string(row.rewardCoin) + "\nCOINS", row.isClaimed);
    // With a reward pending and currentDay 2, the sum is 3 and matches row 2.
    if (i < dailyRewardView->rewardViews.size())
      dailyRewardView->rewardViews[i]->SetButtonActive(currentDay + (pending ? 1 : 0) == day + 1);
  }
}

void DailyRewardController::OnEnter() {
  BasicController::OnEnter();
  Initialize();
  AddListener();
}

void DailyRewardController::Initialize() {
  dailyRewardView->Show();
  UpdateDailyRewardUI();
  // Listening starts before the step below, so the countdown can be filled in at once instead of
  // at the next Update.
  Listen(dailyReward->OnUpdateTime, &DailyRewardController::UpdateRewardTime);
  dailyReward->UpdateDailyReward();
  if (gameManager->coverController) gameManager->coverController->OpenThreeFourth();
}

// Runs on each entry and relies on OnExit to drop the listeners; if they stayed, a second visit
// would handle one click twice and pay the coins twice.
void DailyRewardController::AddListener() {
  for (std::size_t i = 0; i < dailyRewardView->rewardViews.size(); ++i) {
    const int index = int(i);
    // The index is captured by value because the handler outlives this pass of the loop.
    listeners.Add(dailyRewardView->rewardViews[i]->btnClaim->onClick.AddListener([this, index] { OnClickClaimed(index); }));
  }
  Listen(dailyRewardView->btnBack->onClick, &DailyRewardController::OnClickBack);
}

void DailyRewardController::OnExit() {
  BasicController::OnExit();  // the claim, back and countdown listeners go
  dailyRewardView->Hide([this] { ShowNextMenu(); });
}

void DailyRewardController::UpdateRewardTime(int /*index*/, const std::string& time) { dailyRewardView->SetTimer(time); }

void DailyRewardController::OnClickClaimed(int index) {
  if (index < 0 || std::size_t(index) >= rewardDatas.size()) return;
  // The claimed day and its coins are written together: a crash keeps both or neither.
  Common::SaveBatch claim;
  dailyReward->ClaimDailyReward(index);
  RewardData& row = rewardDatas[std::size_t(index)];
  row.isClaimed = true;
  if (std::size_t(index) < dailyRewardView->rewardViews.size())
    dailyRewardView->rewardViews[std::size_t(index)]->SetButtonClaimed(true);
  PlayerController& player = *gameManager->playerController;
  // A reference, so the new total lands in the player's own data before Save. The addition
  // saturates: a total near the limit stops there instead of wrapping to a negative one.
  PlayerData& record = player.playerData();
  record.coins = SaturatingAdd(record.coins, row.rewardCoin);
  player.Save();
  claim.Commit();
  // Comes after the commit, so the total sent is one that the claim has already handed over for
  // saving.
  if (LeaderboardManager* leaderboard = LeaderboardManager::instance())
    leaderboard->AddScoreWithPipe(record.playerName.value_or(""), record.coins);
  ShowDailyNotification(false);
  PopupController::ShowPopup("HOORAY!",
                             "CONGRATULATIONS! YOU EARN " + std::to_string(row.rewardCoin) +
                                 " COINS WITH YOUR DAILY REWARD! SEE YOU AGAIN TOMORROW.",
                             "OK", "", true, false, true, {}, {});
}

void DailyRewardController::OnClickBack() { OnClickDefault(GameState::MainMenu, 0.2f); }
