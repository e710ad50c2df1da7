/*
 * Fills and styles the store's panel: Init looks up the back button by name, while the other
 * controls are used as they were set from outside. ShowTab gives each tab button one of the two
 * looks through SetTab, and ListControls hands the controls to the caller's list.
 */
#include "game/economy/StoreView.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/core/NumberFormat.h"
#include "game/core/UIHelper.h"

void StoreView::Init() { btnBack = UIHelper::FindObject<engine::ui::Button>(GetObject(), BUTTON_BACK); }

void StoreView::SetTextCoin(int coin) { txtCoin->text = FormatN0(coin); }

void StoreView::SetContentHeight(float height) { content->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, height); }

void StoreView::ShowTab(bool upgrades) {
  SetTab(*btnBoardUpgrade, upgrades ? selectedTabLook : tabLook);
  SetTab(*btnPropertyItems, upgrades ? tabLook : selectedTabLook);
}

// The two halves are independent: a tab without an image still recolours its label, and one
// without a label still changes its sprite.
void StoreView::SetTab(engine::ui::Button& tab, const TabLook& look) {
  if (auto* image = tab.GetComponent<engine::ui::Image>()) image->sprite = look.sprite;
  if (auto* label = tab.GetObject().GetComponentInChildren<engine::ui::Text>()) label->color = look.label;
}

void StoreView::ListControls(ControlList& controls) const {
  controls.Add("btnBack", btnBack)
      .Add("txtCoin", txtCoin)
      .Add("btnBoardUpgrade", btnBoardUpgrade)
      .Add("btnPropertyItems", btnPropertyItems)
      .Add("content", content);
  for (std::size_t i = 0; i < itemViews.size(); ++i) controls.AddPart("itemView" + std::to_string(i), itemViews[i]);
  for (std::size_t i = 0; i < propertyItemViews.size(); ++i)
    controls.AddPart("propertyItemView" + std::to_string(i), propertyItemViews[i]);
  // An empty vector adds nothing in the loops above, so a null entry under the vector's own name
  // makes the lack of tiles visible in the list.
  if (itemViews.empty()) controls.Add("itemViews", nullptr);
  if (propertyItemViews.empty()) controls.Add("propertyItemViews", nullptr);
}
