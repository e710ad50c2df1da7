/*
 * Puts a reward's texts and claim state on the controls of one row; the text and claimed setters
 * skip a control that is not set, so a row may lack some.
 */
#include "game/rewards/RewardView.h"

#include "game/core/UsableButton.h"

void RewardView::SetTitle(const std::string& title) {
  if (txtTitle) txtTitle->text = title;
}

void RewardView::SetDescription(const std::string& description) {
  if (txtDescription) txtDescription->text = description;
}

void RewardView::SetButtonClaimed(bool claimed) {
  if (btnClaim) btnClaim->GetObject().SetActive(!claimed);
  if (imgClaimed) imgClaimed->GetObject().SetActive(claimed);
}

void RewardView::SetButtonActive(bool active) { UsableButton::Set(btnClaim, active); }
