/*
 * Lists the main menu's controls and drives the daily-reward badge, which starts hidden.
 */
#include "game/menus/MainMenuView.h"

#include "engine/tween/Shortcuts.h"

void MainMenuView::Init() {
  if (notifGO) notifGO->SetActive(false);
}

void MainMenuView::ListControls(ControlList& controls) const {
  controls.Add("btnPlay", btnPlay)
      .Add("btnStore", btnStore)
      .Add("btnSettings", btnSettings)
      .Add("btnDailyReward", btnDailyReward)
      .Add("btnFacebook", btnFacebook)
      .Add("btnRate", btnRate)
      .Add("btnRewardAndCoin", btnRewardAndCoin)
      .Add("btnLeaderBoard", btnLeaderBoard)
      .Add("btnProperty", btnProperty)
      .Add("btnMoreGames", btnMoreGames)
      .Add("notifGO", notifGO);
}

void MainMenuView::ShowDailyNotification(bool show) {
  if (!notifGO) return;
  notifGO->SetActive(show);
  engine::Transform& badge = notifGO->GetTransform();
  // The shakes loop without end, so the running ones are stopped on every call: a second show
  // would otherwise add another pair on top, and a hide would leave them running on the inactive
  // badge.
  engine::tween::StopTweens(badge);
  if (!show) return;
  engine::tween::ShakePosition(badge, kBadgeShakeSeconds, 5.0f, 30, 90).SetLoops(-1);
  engine::tween::ShakeRotation(badge, kBadgeShakeSeconds, 25.0f, 30, 90).SetLoops(-1);
}
