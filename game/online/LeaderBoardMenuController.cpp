/*
 * Shows the scores of one of three tiers and lets the player change the name they are posted
 * under. Entering the screen or choosing a tab asks for a download, and its finish event fills
 * pooled rows for the tier in tabIndex or reports that there is no connection. A rename is a
 * chain: the typed name is checked, the old entry is deleted, and only then are the new name
 * recorded, the score posted, the list fetched again and the record saved.
 */
#include "game/online/LeaderBoardMenuController.h"

#include <vector>

#include "engine/core/Context.h"
#include "engine/core/Scene.h"
#include "game/core/AudioManager.h"
#include "game/core/CoverController.h"
#include "game/core/GameManager.h"
#include "game/core/NumberFormat.h"
#include "game/core/PoolManager.h"
#include "game/core/PopupController.h"
#include "game/core/UIHelper.h"
#include "game/core/UIManager.h"
#include "game/economy/PlayerController.h"
#include "game/online/LeaderBoardMenuView.h"
#include "game/online/LeaderboardManager.h"
#include "game/online/PlayerName.h"

void LeaderBoardMenuController::Awake() {
  uiManager = UIManager::instance();
  leaderBoardView = GetComponent<LeaderBoardMenuView>();
}

LeaderboardManager& LeaderBoardMenuController::Leaderboard() { return *LeaderboardManager::instance(); }

void LeaderBoardMenuController::OnEnter() {
  BasicController::OnEnter();
  AddListener();
  Initialize();
}

void LeaderBoardMenuController::Initialize() {
  LeaderBoardMenuView& view = *leaderBoardView;
  view.ShowStatus(true, STATUS_DOWNLOADING);
  // Subscribed before the download is asked for, so that even one that finishes at once is heard.
  Listen(Leaderboard().OnFinishDownloadScores, &LeaderBoardMenuController::OnFinishDownloadScore);
  Leaderboard().DownloadScores();
  view.Show();
  // Entry does not reset tabIndex, so the screen opens again on the tier chosen last.
  view.SelectTab(tabIndex);
  if (gameManager->coverController) gameManager->coverController->OpenThreeFourth();
  AudioManager::Instance().play_bgm("Audio/BGM" + std::to_string(GetContext().GetRandom().Range(0, 2)), true);
  const PlayerData& record = gameManager->playerController->playerData();
  view.SetCoin(record.coins);
  view.SetInputFieldName(record.playerName.value_or(""));
  view.EnableEdit(true);
}

void LeaderBoardMenuController::AddListener() {
  LeaderBoardMenuView& view = *leaderBoardView;
  Listen(view.btnBack->onClick, &LeaderBoardMenuController::OnClickBack);
  Listen(view.btnAlipinClub->onClick, &LeaderBoardMenuController::OnClickAlipin);
  Listen(view.btnMiddleClassClub->onClick, &LeaderBoardMenuController::OnClickMiddle);
  Listen(view.btnMillionairesClub->onClick, &LeaderBoardMenuController::OnClickMillionaire);
  Listen(view.btnEdit->onClick, &LeaderBoardMenuController::OnClickEdit);
  Listen(view.btnDone->onClick, &LeaderBoardMenuController::OnClickDone);
}

void LeaderBoardMenuController::OnExit() {
  BasicController::OnExit();  // the buttons' handlers and the download listener
  leaderBoardView->Hide([this] { ShowNextMenu(); });
  ResetRows();
}

// Covers the three tier tabs only; Back, Edit and Done are not touched.
void LeaderBoardMenuController::EnableButtons(bool enable) {
  leaderBoardView->btnAlipinClub->interactable = enable;
  leaderBoardView->btnMiddleClassClub->interactable = enable;
  leaderBoardView->btnMillionairesClub->interactable = enable;
}

// Rows are given back by their pool id, so no caller has to remember which ones it took.
void LeaderBoardMenuController::ResetRows() {
  if (gameManager->poolManager) gameManager->poolManager->ResetObjectList(LEADER_BOARD_ID);
}

void LeaderBoardMenuController::OnFinishDownloadScore() {
  if (!Leaderboard().LastDownloadFailed()) {
    ShowLeaderBoard(tabIndex);
    return;
  }
  // No list came: say so rather than claim the tier is empty, and let the tabs try again.
  ResetRows();
  leaderBoardView->SetContentSize(0);
  leaderBoardView->ShowStatus(true, STATUS_NO_CONNECTION);
  EnableButtons(true);
}

// Rebuilds the list from nothing: earlier rows go back to the pool before new ones are taken.
// Index 2 picks the millionaires, 1 the middle class, and any other value the Alipin scores.
void LeaderBoardMenuController::ShowLeaderBoard(int index) {
  ResetRows();
  LeaderboardManager& leaderboard = Leaderboard();
  const std::vector<UserScore> tier = index == 2   ? leaderboard.MillionaireScores()
                                      : index == 1 ? leaderboard.MiddleClassScores()
                                                   : leaderboard.AlipinScores();
  leaderBoardView->SetContentSize(int(tier.size()));
  engine::Transform& content = leaderBoardView->content->GetObject().GetTransform();
  for (std::size_t i = 0; i < tier.size(); ++i) {
    engine::SceneObject* row = gameManager->poolManager->GetObject(LEADER_BOARD_ID);
    // When the pool gives no row, the filling stops but the lines after the loop still run, so the
    // tabs become usable again.
    if (!row) break;
    engine::Transform& placement = row->GetTransform();
    placement.SetParent(&content, false);
    // A pooled row can still carry the placement of an earlier use, so scale, rotation and
    // position are all set anew under the content.
    placement.SetLocalScale({1, 1, 1});
    placement.SetLocalRotation(engine::Quat(1, 0, 0, 0));
    placement.SetLocalPosition({0, 0, 0});
    placement.SetAsLastSibling();  // rows stand in the list in the order they are placed
    // Ranks count from 1 while the index counts from 0, so the entry at index 0 named ABC reads
    // "1. ABC".
    UIHelper::FindObject<engine::ui::Text>(*row, "TxtName")->text = std::to_string(i + 1) + ". " + tier[i].name;
    UIHelper::FindObject<engine::ui::Text>(*row, "TxtCoins")->text = FormatN0(tier[i].score);
  }
  // One call serves both cases: an empty tier gets the no-data text, and a filled one hides the
  // downloading text left from the request.
  leaderBoardView->ShowStatus(tier.empty(), STATUS_NO_DATA);
  EnableButtons(true);
}

void LeaderBoardMenuController::OnClickTab(int index) {
  leaderBoardView->ShowStatus(true, STATUS_DOWNLOADING);
  Leaderboard().DownloadScores();
  ResetRows();
  tabIndex = index;
  leaderBoardView->SelectTab(index);
  // The tabs stay off until the finish handler turns them on again, which it does after a failed
  // download as well as a good one.
  EnableButtons(false);
}

void LeaderBoardMenuController::OnClickAlipin() { OnClickTab(0); }

void LeaderBoardMenuController::OnClickMiddle() { OnClickTab(1); }

void LeaderBoardMenuController::OnClickMillionaire() { OnClickTab(2); }

void LeaderBoardMenuController::OnClickEdit() {
  // False starts the editing; true is the resting state, set on entry and again by Done.
  leaderBoardView->EnableEdit(false);
  leaderBoardView->inputFieldName->ActivateInputField();
}

void LeaderBoardMenuController::OnClickDone() {
  leaderBoardView->EnableEdit(true);
  leaderBoardView->inputFieldName->DeactivateInputField();
  OnFinishedEditName(leaderBoardView->inputFieldName->GetText());
}

// The record takes a new name only once the old entry is deleted, so until then it is the source
// for undoing what was typed.
void LeaderBoardMenuController::RestoreName() {
  leaderBoardView->SetInputFieldName(gameManager->playerController->playerData().playerName.value_or(""));
}

void LeaderBoardMenuController::OnFinishedEditName(const std::string& name) {
  const std::string cleaned = playername::Clean(name);
  const std::string current = gameManager->playerController->playerData().playerName.value_or("");
  // An empty field, or text that cleans to the recorded name, counts as no change: the field is
  // put back without a popup and nothing is sent.
  if (name.empty() || cleaned == current) {
    RestoreName();
    return;
  }
  engine::Ref<LeaderBoardMenuController> self(this);
  auto restore = [self] {
    if (self) self->RestoreName();
  };
  // Reached when something was typed, cleaning left nothing of it, and a name is already recorded.
  // With no recorded name both sides are empty and the test above has already returned.
  if (cleaned.empty()) {
    PopupController::ShowPopup("WARNING", "A NAME CANNOT BE BLANK OR MADE ONLY OF / AND |.", "OK", "", true, false,
                               true, restore, {});
    return;
  }
  // The cleaned form is tested, because that is what would be recorded and posted.
  if (Leaderboard().IsNameAlreadyExist(cleaned)) {
    PopupController::ShowPopup("WARNING", "THE NAME " + cleaned + " ALREADY EXIST.", "OK", "", true, false, true,
                               restore, {});
    return;
  }
  Rename(cleaned);
}

void LeaderBoardMenuController::Rename(const std::string& name) {
  // The entry was posted under the cleaned name, so that is the one to delete.
  const std::string posted =
      LeaderboardManager::Clean(gameManager->playerController->playerData().playerName.value_or(""));
  engine::Ref<LeaderBoardMenuController> self(this);
  // The rest of the rename waits for the answer in OnDeleted, so the new name is not posted while
  // the fate of the old entry is unknown. The Ref covers a controller destroyed in the meantime.
  Leaderboard().DeleteUser(posted, [self, name](bool succeeded) {
    if (self) self->OnDeleted(name, succeeded);
  });
}

void LeaderBoardMenuController::OnDeleted(const std::string& name, bool succeeded) {
  // On failure the record has not been touched, so putting the field back is enough to undo the
  // rename.
  if (!succeeded) {
    RestoreName();
    PopupController::ShowPopup("WARNING", "YOUR NAME COULD NOT BE CHANGED NOW. PLEASE TRY AGAIN LATER.", "OK", "",
                               true, false, true, {}, {});
    return;
  }
  PlayerController& player = *gameManager->playerController;
  leaderBoardView->SetInputFieldName(name);
  // Must come before Save, which would otherwise store the old name.
  player.playerData().playerName = name;
  Leaderboard().AddScore(name, player.playerData().coins);
  ResetRows();
  // Asked for after the score is posted, since the rows just cleared showed the list from before
  // the rename.
  Leaderboard().DownloadScores();
  player.Save();
}

void LeaderBoardMenuController::OnClickBack() { OnClickDefault(GameState::MainMenu, 0.2f); }
