/*
 * Puts the values it is handed straight into the screen's controls and keeps no state beyond them;
 * the control pointers are used unchecked, so they must be set before a call.
 */
#include "game/online/LeaderBoardMenuView.h"

#include "engine/ui/Image.h"
#include "game/core/NumberFormat.h"

void LeaderBoardMenuView::ShowStatus(bool show, const std::string& status) {
  txtStatus->GetObject().SetActive(show);
  txtStatus->text = status;
}

void LeaderBoardMenuView::SetCoin(int coins) { txtCoins->text = FormatN0(coins); }

void LeaderBoardMenuView::SetInputFieldName(const std::string& name) { inputFieldName->SetText(name); }

void LeaderBoardMenuView::EnableEdit(bool enable) {
  inputFieldName->readOnly = enable;
  btnEdit->GetObject().SetActive(enable);
  btnDone->GetObject().SetActive(!enable);
}

// Each row takes menuSize plus spacing on top of the fixed padding. With the defaults, 10 rows
// give 40 + 1000 + 50 - 1 = 1089 units, and an empty list gives 39.
void LeaderBoardMenuView::SetContentSize(int count) {
  const auto n = static_cast<float>(count);
  content->sizeDelta.y = padding + menuSize * n + spacing * n - 1;
}

void LeaderBoardMenuView::SelectTab(int index) {
  engine::ui::Button* tabs[] = {btnAlipinClub, btnMiddleClassClub, btnMillionairesClub};
  // Every tab is redrawn on each call, so the earlier choice needs no memory; an index outside 0
  // to 2 leaves all three drawn as not chosen.
  for (int i = 0; i < 3; ++i) {
    auto* image = tabs[i]->GetObject().GetComponent<engine::ui::Image>();
    if (image) image->sprite = i == index ? tabSelectedSprite : tabSprite;
    // Dark letters on the chosen tab's gold, light ones on the others' wood.
    auto* label = tabs[i]->GetObject().GetComponentInChildren<engine::ui::Text>();
    if (label) label->color = i == index ? selectedLabelColor : labelColor;
  }
}

void LeaderBoardMenuView::ListControls(ControlList& controls) const {
  controls.Add("btnBack", btnBack)
      .Add("btnAlipinClub", btnAlipinClub)
      .Add("btnMiddleClassClub", btnMiddleClassClub)
      .Add("btnMillionairesClub", btnMillionairesClub)
      .Add("content", content)
      .Add("txtCoins", txtCoins)
      .Add("txtStatus", txtStatus)
      .Add("inputFieldName", inputFieldName)
      .Add("btnEdit", btnEdit)
      .Add("btnDone", btnDone);
}
