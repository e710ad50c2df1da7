#include "game/play/PauseView.h"

#include "game/core/UIHelper.h"

void PauseView::Init() {
  btnMainMenu = UIHelper::FindObject<engine::ui::Button>(GetObject(), BUTTON_MAINMENU);
  btnResume = UIHelper::FindObject<engine::ui::Button>(GetObject(), BUTTON_RESUME);
  btnLevelMenu = UIHelper::FindObject<engine::ui::Button>(GetObject(), BUTTON_LEVEL);
}
