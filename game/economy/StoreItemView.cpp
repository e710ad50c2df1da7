/*
 * Shows one store tile's item and lock state, and passes presses of its button to the callback
 * together with the index given when it was connected.
 */
#include "game/economy/StoreItemView.h"

#include "engine/core/SceneObject.h"

void StoreItemView::SetIcon(const engine::render::SpritePtr& icon) {
  itemIcon->sprite = icon;
  // Must follow the assignment, since the size is taken from the sprite just set.
  itemIcon->SetNativeSize();
}

void StoreItemView::SetItemName(const std::string& name) {
  itemName->text = name;
  btnItem->GetObject().SetName(name);
}

void StoreItemView::SetItemLockStatus(bool isLock) {
  lockGO->SetActive(isLock);
  checkGO->SetActive(!isLock);
}

void StoreItemView::AddListener(int index, std::function<void(int)> callback) {
  btnItem->onClick.AddListener(this, [index, callback = std::move(callback)] { callback(index); });
}

void StoreItemView::RemoveListener() { btnItem->onClick.RemoveAllListeners(); }
