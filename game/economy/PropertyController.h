#pragma once
// The one controller of the property showcase scene: every property item owned is present, every
// other absent. On arrival a popup covers the scene; closing it shows the way back to the game.
#include <vector>

#include "engine/core/MonoSingleton.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/economy/SaveStoreItem.h"

class PropertyController final : public engine::MonoSingleton<PropertyController> {
 public:
  static constexpr int kFirstIndex = 12;  // owned-index of furnitures[0]

  // One per property item in owned-index order: element i is the item of owned-index 12 + i.
  std::vector<engine::SceneObject*> furnitures;
  engine::SceneObject* popup = nullptr;  // shown on arrival
  engine::ui::Button* btnClose = nullptr;
  engine::ui::Button* btnBackToGame = nullptr;

  const SaveStoreItem& storeItem() const { return _storeItem; }
  void OnClosePopup();

 protected:
  // Reads the owned list before any object of the scene places itself.
  void Awake() override;

 private:
  SaveStoreItem _storeItem;
};
