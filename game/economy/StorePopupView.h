#pragma once
// The store's item popup: the item's name, icon, description, price and title, the sold mark of
// an owned item or the buy button of one not owned, and the close button. It appears and
// vanishes as the game's message box does.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/ItemData.h"

class StorePopupView : public engine::Component {
 public:
  static constexpr float kAnimationSeconds = 0.1f;

  engine::ui::CanvasGroup* canvasGroup = nullptr;  // fades, and blocks touches while shown
  engine::ui::RectTransform* rectStorePopupPanel = nullptr;
  engine::ui::Text* txtItem = nullptr;
  engine::ui::Text* txtDescription = nullptr;
  engine::ui::Text* txtTitle = nullptr;
  engine::ui::Text* txtPrice = nullptr;
  engine::ui::Image* itemIcon = nullptr;
  engine::SceneObject* soldGO = nullptr;
  engine::ui::Button* btnClose = nullptr;
  engine::ui::Button* btnBuy = nullptr;

  // Straight into the hidden state: transparent, the panel at scale 0, neither blocking nor
  // reacting.
  void Init();
  void SetIcon(const engine::render::SpritePtr& icon);
  void SetItemName(const std::string& name);
  void SetDescription(const std::string& description);
  void SetTitle(const std::string& title);
  void SetPrice(int price);
  // An owned item (not locked) shows the sold mark and no buy button; one not owned the reverse.
  void SetLockStatus(bool locked);
  // A press of the buy button calls `callback` with `data`.
  void AddBuyListener(ItemData& data, std::function<void(ItemData&)> callback);
  void RemoveBuyListener();
  // The "Popup" sound; fades in over 0.1 s of real time, then blocks touches, reacts and grows
  // the panel over 0.1 s of game time. The close button is connected at once.
  void ShowPopup();
  // The "Close" sound; shrinks the panel over 0.1 s of real time, then lets touches through,
  // stops reacting and fades out over 0.1 s of game time. Both buttons lose their listeners at once.
  void HidePopup();
};
