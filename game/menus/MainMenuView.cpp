#include "game/menus/MainMenuView.h"

#include "engine/tween/Shortcuts.h"
#include "game/core/UIHelper.h"

void MainMenuView::Init() {
  btnPlay = UIHelper::FindObject<engine::ui::Button>(GetObject(), BUTTON_PLAY);
  btnStore = UIHelper::FindObject<engine::ui::Button>(GetObject(), BUTTON_STORE);
  btnSettings = UIHelper::FindObject<engine::ui::Button>(GetObject(), BUTTON_SETTINGS);
  if (notifGO) notifGO->SetActive(false);
}

void MainMenuView::ShowDailyNotification(bool show) {
  if (!notifGO) return;
  notifGO->SetActive(show);
  engine::Transform& badge = notifGO->GetTransform();
  engine::tween::StopTweens(badge);
  if (!show) return;
  engine::tween::ShakePosition(badge, kBadgeShakeSeconds, 5.0f, 30, 90).SetLoops(-1);
  engine::tween::ShakeRotation(badge, kBadgeShakeSeconds, 25.0f, 30, 90).SetLoops(-1);
}
