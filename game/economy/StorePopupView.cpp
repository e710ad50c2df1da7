/*
 * Drives the store's item popup. Init hides it without motion; after that ShowPopup and HidePopup
 * come in pairs, the first connecting the close button and the second disconnecting both buttons.
 * The caller fills in the texts and connects the buy button anew for each showing.
 */
#include "game/economy/StorePopupView.h"

#include "engine/core/SceneObject.h"
#include "game/core/AudioManager.h"
#include "game/core/NumberFormat.h"
#include "game/core/PopupMotion.h"

void StorePopupView::Init() {
  canvasGroup->alpha = 0;
  canvasGroup->blocksRaycasts = false;
  canvasGroup->interactable = false;
  rectStorePopupPanel->GetTransform().SetLocalScale({0, 0, 0});
}

void StorePopupView::SetIcon(const engine::render::SpritePtr& icon) {
  itemIcon->sprite = icon;
  itemIcon->SetNativeSize();
}

void StorePopupView::SetItemName(const std::string& name) { txtItem->text = name; }

void StorePopupView::SetDescription(const std::string& description) { txtDescription->text = description; }

void StorePopupView::SetTitle(const std::string& title) { txtTitle->text = title; }

void StorePopupView::SetPrice(int price) { txtPrice->text = FormatN0(price); }

void StorePopupView::SetLockStatus(bool locked) {
  soldGO->SetActive(!locked);
  btnBuy->GetObject().SetActive(locked);
}

void StorePopupView::AddBuyListener(ItemData& data, std::function<void(ItemData&)> callback) {
  ItemData* item = &data;  // the controller's item, which lives as long as the scene
  // The item is held by pointer, so the callback changes the controller's own entry, not a copy.
  btnBuy->onClick.AddListener(this, [item, callback = std::move(callback)] { callback(*item); });
}

void StorePopupView::RemoveBuyListener() { btnBuy->onClick.RemoveAllListeners(); }

void StorePopupView::ShowPopup() {
  AudioManager::Instance().play_sfx("Audio/SFX/Popup");
  PopupMotion::Appear(*canvasGroup, *rectStorePopupPanel, kAnimationSeconds);
  btnClose->onClick.AddListener(this, &StorePopupView::HidePopup);
}

void StorePopupView::HidePopup() {
  AudioManager::Instance().play_sfx("Audio/SFX/Close");
  PopupMotion::Vanish(*canvasGroup, *rectStorePopupPanel, kAnimationSeconds);
  btnClose->onClick.RemoveAllListeners();
  // The next showing adds its own buy listener; if this one stayed, a single press would also buy
  // the item shown before.
  RemoveBuyListener();
}
