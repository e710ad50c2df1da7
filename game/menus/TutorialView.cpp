#include "game/menus/TutorialView.h"

#include "game/core/UIHelper.h"

void TutorialView::Init() { btnMainMenu = UIHelper::FindObject<engine::ui::Button>(GetObject(), BUTTON_MAINMENU); }
