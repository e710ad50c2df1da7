#pragma once
// One tile of the store: the item's icon and name, a lock mark while it is not owned and a check
// mark once it is, and the tile's button.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ControlList.h"

class StoreItemView : public engine::Component {
 public:
  engine::ui::Text* itemName = nullptr;
  engine::ui::Image* itemIcon = nullptr;
  engine::SceneObject* lockGO = nullptr;
  engine::SceneObject* checkGO = nullptr;
  engine::ui::Button* btnItem = nullptr;

  // The image at its own pixel size.
  void SetIcon(const engine::render::SpritePtr& icon);
  // The label's text; the tile button's object takes the name too.
  void SetItemName(const std::string& name);
  // The lock mark when locked, else the check mark.
  void SetItemLockStatus(bool isLock);
  // A press calls `callback` with `index`.
  void AddListener(int index, std::function<void(int)> callback);
  // Removes every listener of the tile button.
  void RemoveListener();
  void ListControls(ControlList& controls) const {
    controls.Add("itemName", itemName).Add("itemIcon", itemIcon).Add("lockGO", lockGO).Add("checkGO", checkGO).Add("btnItem", btnItem);
  }
};
