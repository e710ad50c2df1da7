#include "game/menus/OptionsView.h"

#include "game/core/UIHelper.h"

void OptionsView::Init() {
  using engine::ui::Button;
  btnFacebook = UIHelper::FindObject<Button>(GetObject(), BUTTON_FACEBOOK);
  btnTwitter = UIHelper::FindObject<Button>(GetObject(), BUTTON_TWITTER);
  btnRate = UIHelper::FindObject<Button>(GetObject(), BUTTON_RATE);
  btnCredits = UIHelper::FindObject<Button>(GetObject(), BUTTON_CREDITS);
  btnSFX = UIHelper::FindObject<Button>(GetObject(), BUTTON_SFX);
  btnBGM = UIHelper::FindObject<Button>(GetObject(), BUTTON_BGM);
  btnWatch = UIHelper::FindObject<Button>(GetObject(), BUTTON_WATCH);
  btnBack = UIHelper::FindObject<Button>(GetObject(), BUTTON_BACK);
  rectRibbon = UIHelper::FindObject<engine::ui::RectTransform>(GetObject(), RECT_RIBBON);
}
