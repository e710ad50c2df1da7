#pragma once
// The store's panel: the back button (found by name), the balance, the two tabs, one tile per
// upgrade and per property item, and the scrolled content whose height the tabs set.
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/BasicView.h"
#include "game/economy/StoreItemView.h"

class StoreView : public BasicView {
 public:
  static inline const std::string BUTTON_BACK = "Back";

  // Finds the back button under the panel.
  void Init();
  // The balance, grouped.
  void SetTextCoin(int coin);
  // The content's vertical size in UI units; its anchors stay.
  void SetContentHeight(float height);
  // Draws the tab of the tiles shown as the selected one.
  void ShowTab(bool upgrades);
  void ListControls(ControlList& controls) const override;

  engine::ui::Button* btnBack = nullptr;
  engine::ui::Text* txtCoin = nullptr;
  engine::ui::Button* btnBoardUpgrade = nullptr;
  engine::ui::Button* btnPropertyItems = nullptr;
  std::vector<StoreItemView*> itemViews;
  std::vector<StoreItemView*> propertyItemViews;
  engine::ui::RectTransform* content = nullptr;
  // The two looks of a tab: its image and its label's colour.
  struct TabLook {
    engine::render::SpritePtr sprite;
    engine::Color label;
  };
  TabLook tabLook, selectedTabLook;

 private:
  void SetTab(engine::ui::Button& tab, const TabLook& look);
};
