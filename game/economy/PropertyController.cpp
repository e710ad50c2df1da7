/*
 * Reads the owned list once in Awake and shows each furniture by it: element 3 follows owned-index
 * 15. The popup and the back button swap when the popup closes.
 */
#include "game/economy/PropertyController.h"

void PropertyController::Awake() {
  _storeItem.LoadIndex();
  for (std::size_t i = 0; i < furnitures.size(); ++i)
    if (furnitures[i]) furnitures[i]->SetActive(_storeItem.IsOwned(kFirstIndex + int(i)));
  btnClose->onClick.AddListener(this, &PropertyController::OnClosePopup);
  popup->SetActive(true);
  btnBackToGame->GetObject().SetActive(false);
}

void PropertyController::OnClosePopup() {
  popup->SetActive(false);
  btnBackToGame->GetObject().SetActive(true);
}
