/*
 * Builds the store panel from the item table and reports the store's state as JSON. BuildStore
 * loads the items first, because their numbers decide how many tiles BuildTiles makes; the same
 * lists then move into the controller, so the tile at an index belongs to the item at that index.
 * The frame, the tabs and the popup are made in that order since each overlaps what came before.
 * StoreFields only reads: it takes the owned items from the controller and the popup's state from
 * its widgets.
 */
#include "game/scenes/StoreLayout.h"

#include <algorithm>
#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIObject.h"
#include "game/economy/ItemTable.h"
#include "game/economy/MarketDataController.h"
#include "game/economy/StoreController.h"
#include "game/economy/StorePopupView.h"
#include "game/economy/StoreView.h"
#include "game/scenes/MenuKit.h"
#include "game/scenes/UiKit.h"

namespace {
// UI units. The frame fits the 1440 units of a 4:3 screen.
constexpr engine::Vec2 kFrameSize{1320, 730};
constexpr float kFrameTop = -300;
constexpr float kInset = 16;
constexpr int kColumns = 4;
constexpr engine::Vec2 kTileSize{300, 280};
// Tiles are 300 wide, so 20 units stay between columns. Four columns span 3 * 320 + 300 = 1260
// units, inside the viewport's 1320 - 2 * 16 = 1288.
constexpr float kColumnPitch = 320;
// Three rows end at 20 + 2 * 305 + 280 = 910 units and five at 1520, so a change here also
// concerns the content heights.
constexpr float kRowPitch = 305;  // so that three rows of upgrades and five of property items fill their heights
constexpr float kContentTop = 20;
constexpr engine::Vec2 kTabSize{420, 96};
// -300 + 96 - 10 = -214: the tabs' lower edge falls at -310, 10 units inside the frame.
constexpr float kTabY = kFrameTop + kTabSize.y - 10;  // the tabs' top edge
constexpr engine::Vec2 kPopupSize{1040, 760};

// An image that the item's icon fills later; touches go through it.
engine::ui::Image* IconSlot(engine::SceneObject& parent, const std::string& name) {
  engine::SceneObject* object = engine::ui::CreateUIObject(parent.GetScene(), name, &parent);
  object->GetComponent<engine::ui::RectTransform>()->sizeDelta = {192, 192};
  auto* image = object->AddComponent<engine::ui::Image>();
  image->raycastTarget = false;
  return image;
}

// Builds one hidden tile. `position` counts from 0 within its own tab, so tiles of the two tabs
// with the same position lie on the same spot, and only one tab's tiles may be active at a time.
StoreItemView* BuildTile(engine::SceneObject& content, const std::string& name, int position) {
  engine::SceneObject& tile = UiKit::Panel(content, name, kTileSize, UiKit::PanelStyle::Felt)->GetObject();
  // Columns are spread evenly about the middle: -480, -160, 160 and 480. Position 5 is column 1 of
  // row 1, so x = (1 - 1.5) * 320 = -160 and y = -20 - 305 = -325. The row relies on integer
  // division, done before the cast.
  const float x = (float(position % kColumns) - (kColumns - 1) / 2.0f) * kColumnPitch;
  UiKit::Place(tile, {0.5f, 1}, {x, -kContentTop - float(position / kColumns) * kRowPitch}).pivot = {0.5f, 1};
  tile.SetActive(false);  // the store shows its tiles on entry
  auto* view = tile.AddComponent<StoreItemView>();
  // The button covers the tile, under the marks; it takes the item's name later.
  view->btnItem = UiKit::SpriteButton(tile, "btnItem", "txtItemButton", "", kTileSize, UiKit::ButtonStyle::Wood);
  // Zero alpha hides the wooden sprite while the image stays in place as the area to press.
  view->btnItem->GetObject().GetComponent<engine::ui::Image>()->color = {1, 1, 1, 0};
  view->itemIcon = IconSlot(tile, "itemIcon");
  UiKit::Place(view->itemIcon->GetObject(), {0.5f, 1}, {0, -14}).pivot = {0.5f, 1};
  view->itemName = UiKit::Label(tile, "itemName", "", UiKit::kSmallSize - 4, UiKit::kCream);
  view->itemName->bold = true;
  view->itemName->wrap = false;
  UiKit::Place(view->itemName->GetObject(), {0.5f, 0}, {0, 40}).sizeDelta = {kTileSize.x - 20, 50};
  // The lock and the check mark share one corner, so they would cover each other if both were
  // active.
  view->lockGO = &MenuKit::Picture(tile, "lockGO", "Icons/Lock", {64, 64})->GetObject();
  UiKit::Place(*view->lockGO, {1, 1}, {-40, -40});
  view->checkGO = &MenuKit::Picture(tile, "checkGO", "Icons/Check", {64, 64})->GetObject();
  UiKit::Place(*view->checkGO, {1, 1}, {-40, -40});
  return view;
}

// Makes a tab from an ordinary button and replaces two things SpriteButton has set: the label's
// font size, and its lift of 4 units, which becomes a drop of 4. The sprites for the selected and
// unselected look are not applied here; BuildTabs leaves them in the view.
engine::ui::Button* Tab(engine::SceneObject& panel, const std::string& name, const std::string& label,
                        engine::Vec2 position) {
  engine::ui::Button* tab = UiKit::SpriteButton(panel, name, name + "Label", label, kTabSize);
  auto* text = tab->GetObject().GetComponentInChildren<engine::ui::Text>();
  UiKit::SetFontSize(*text, UiKit::kSmallSize + 2);
  text->GetRectTransform()->SetAnchoredPosition({0, -4});
  UiKit::Place(tab->GetObject(), {0.5f, 1}, position);
  return tab;
}

void BuildTop(engine::SceneObject& panel, StoreView& view) {
  MenuKit::Heading(panel, "txtHeading", "STORE", 700);
  UiKit::Place(UiKit::IconButton(panel, StoreView::BUTTON_BACK, "Icons/Back", 120)->GetObject(), {0, 1}, {46, -44});
  view.txtCoin = MenuKit::CoinAmount(panel, "txtCoin", UiKit::kBodySize, UiKit::kGold, 380);
  UiKit::Place(view.txtCoin->GetObject(), {0.5f, 1}, {kFrameSize.x / 2 - 170, kTabY - 12});
}

// The tabs stand on the frame's top edge, from its left end, over its rim.
void BuildTabs(engine::SceneObject& panel, StoreView& view) {
  engine::Context& context = panel.GetScene().GetContext();
  view.tabLook = {UiKit::Sprite(context, "Sprites/UI/Tab"), UiKit::kCream};
  view.selectedTabLook = {UiKit::Sprite(context, "Sprites/UI/TabSelected"), UiKit::kInk};
  // Place measures to the tab's centre, hence the half widths. The first tab is centred at -660 +
  // 30 + 210 = -420 and the second at -660 + 50 + 630 = 20, which leaves 20 units between them.
  view.btnBoardUpgrade = Tab(panel, "btnBoardUpgrade", "BOARD UPGRADES", {-kFrameSize.x / 2 + 30 + kTabSize.x / 2, kTabY});
  view.btnPropertyItems = Tab(panel, "btnPropertyItems", "PROPERTY", {-kFrameSize.x / 2 + 50 + kTabSize.x * 1.5f, kTabY});
}

// The frame with its scrolled content, which holds every tile of both tabs.
void BuildTiles(engine::SceneObject& panel, StoreView& view, int upgrades, int properties) {
  engine::SceneObject& frame = UiKit::Panel(panel, "storeFrame", kFrameSize)->GetObject();
  UiKit::Place(frame, {0.5f, 1}, {0, kFrameTop}).pivot = {0.5f, 1};
  engine::SceneObject* viewport = engine::ui::CreateUIObject(panel.GetScene(), "viewport", &frame);
  UiKit::Stretch(*viewport, kInset);
  UiKit::Fill(*viewport, "viewportShade", {0.18f, 0.11f, 0.06f, 0.35f});  // catches the drags
  auto* scroll = viewport->AddComponent<engine::ui::ScrollView>();
  engine::SceneObject* content = engine::ui::CreateUIObject(panel.GetScene(), "content", viewport);
  auto* rect = content->GetComponent<engine::ui::RectTransform>();
  // Anchored along the viewport's top edge with the pivot at the top: the width follows the
  // viewport, and a change of height moves only the lower end, so the tiles, which hang from the
  // top, stay where they are.
  rect->anchorMin = {0, 1};
  rect->anchorMax = {1, 1};
  rect->pivot = {0.5f, 1};
  // The height starts as that of the upgrades. The view keeps the same rect as the scroll view, so
  // a new height set through either is seen by both.
  rect->sizeDelta = {0, StoreController::kUpgradeContentHeight};
  rect->SetAnchoredPosition({0, 0});
  scroll->content = rect;
  view.content = rect;
  for (int i = 0; i < upgrades; ++i) view.itemViews.push_back(BuildTile(*content, "itemView" + std::to_string(i), i));
  for (int i = 0; i < properties; ++i)
    view.propertyItemViews.push_back(BuildTile(*content, "propertyItemView" + std::to_string(i), i));
}

void BuildPopupTexts(engine::SceneObject& box, StorePopupView& popup) {
  // Only an upgrade writes the title; until one does, a property item shows this one.
  popup.txtTitle = UiKit::Label(box, "txtTitle", "PROPERTY", UiKit::kTitleSize - 8, UiKit::kInk);
  popup.txtTitle->bold = true;
  popup.txtTitle->wrap = false;
  UiKit::Place(popup.txtTitle->GetObject(), {0.5f, 1}, {0, -80}).sizeDelta = {kPopupSize.x - 240, 96};
  popup.itemIcon = IconSlot(box, "itemIcon");
  UiKit::Place(popup.itemIcon->GetObject(), {0, 0.5f}, {100, 70});
  // The label is a child of the icon, so it moves with it, and it is tilted by 18 degrees below.
  // At 260 units it is wider than the 192-unit icon.
  popup.soldGO = &UiKit::Label(popup.itemIcon->GetObject(), "soldGO", "SOLD", UiKit::kTitleSize, {0.75f, 0.1f, 0.1f, 1})
                      ->GetObject();
  popup.soldGO->GetComponent<engine::ui::Text>()->bold = true;
  UiKit::Place(*popup.soldGO, {0.5f, 0.5f}, {0, 0}).sizeDelta = {260, 100};
  popup.soldGO->GetTransform().SetLocalEulerAngles({0, 0, 18});
  // The icon ends at 100 + 192 = 292, so the text starts 48 units to its right. The width is 1040
  // - 340 - 70 = 630. The name covers 115 to 185 units above the box's middle and the description
  // -70 to 110, so they don't touch.
  const float textLeft = 340, textWidth = kPopupSize.x - textLeft - 70;
  popup.txtItem = UiKit::Label(box, "txtItem", "", UiKit::kBodySize + 4, UiKit::kInk, engine::render::TextAnchor::MiddleLeft);
  popup.txtItem->bold = true;
  popup.txtItem->wrap = false;
  auto& item = UiKit::Place(popup.txtItem->GetObject(), {0, 0.5f}, {textLeft, 150});
  item.pivot = {0, 0.5f};
  item.sizeDelta = {textWidth, 70};
  popup.txtDescription =
      UiKit::Label(box, "txtDescription", "", UiKit::kSmallSize, UiKit::kInk, engine::render::TextAnchor::UpperLeft);
  auto& description = UiKit::Place(popup.txtDescription->GetObject(), {0, 0.5f}, {textLeft, 20});
  description.pivot = {0, 0.5f};
  description.sizeDelta = {textWidth, 180};
  popup.txtPrice = MenuKit::CoinAmount(box, "txtPrice", UiKit::kBodySize, UiKit::kInk, 360);
  UiKit::Place(popup.txtPrice->GetObject(), {0.5f, 0}, {30, 230});
}

StorePopupView* BuildItemPopup(engine::SceneObject& panel) {
  engine::SceneObject* layer = engine::ui::CreateUIObject(panel.GetScene(), "storePopupView", &panel);
  UiKit::Stretch(*layer);
  auto* popup = layer->AddComponent<StorePopupView>();
  // One group over the shade and the box, so both fade and take touches together. StoreFields
  // reads this group to tell whether the popup is shown.
  popup->canvasGroup = layer->AddComponent<engine::ui::CanvasGroup>();
  UiKit::Fill(*layer, "Shade", UiKit::kShade);  // the tiles take no touch while it is up
  engine::ui::Image* box = UiKit::Panel(*layer, "rectStorePopupPanel", kPopupSize);
  popup->rectStorePopupPanel = box->GetRectTransform();
  BuildPopupTexts(box->GetObject(), *popup);
  popup->btnBuy = UiKit::SpriteButton(box->GetObject(), "btnBuy", "txtBuy", "BUY", {320, 112}, UiKit::ButtonStyle::Gold);
  UiKit::Place(popup->btnBuy->GetObject(), {0.5f, 0}, {0, 90});
  popup->btnClose = UiKit::IconButton(box->GetObject(), "btnClose", "Icons/Close", 116);
  auto& close = UiKit::Place(popup->btnClose->GetObject(), {1, 1}, {0, 0});
  // With the pivot at 0.7 on the box's corner, 30% of the button, about 35 of its 116 units,
  // sticks out beyond the top and right edges.
  close.pivot = {0.7f, 0.7f};
  close.Refresh();
  return popup;
}
}  // namespace

StoreController* BuildStore(engine::SceneObject& panel) {
  engine::Context& context = panel.GetScene().GetContext();
  const auto* boards = panel.GetScene().FindObjectOfType<MarketDataController>();
  // Without a MarketDataController in the scene the table is loaded for 0 boards, so that
  // controller has to exist, with its marketData filled, before the store is built.
  ItemTable items = ItemTable::LoadConfigured(context, boards ? int(boards->marketData.size()) : 0);
  auto* view = panel.AddComponent<StoreView>();
  BuildTop(panel, *view);
  BuildTiles(panel, *view, int(items.upgrades.size()), int(items.properties.size()));
  BuildTabs(panel, *view);
  StorePopupView* popup = BuildItemPopup(panel);
  for (auto* list : {&items.upgrades, &items.properties})
    for (ItemData& item : *list) item.icon = UiKit::Sprite(context, item.iconPath);
  auto* controller = panel.AddComponent<StoreController>();
  controller->storePopupView = popup;
  // The lists are moved out, so `items` must not be read after this; the tile counts were taken
  // from it earlier.
  controller->itemDatas = std::move(items.upgrades);
  controller->propertyItemData = std::move(items.properties);
  return controller;
}

// The owned list once each, in order of purchase, and the item popup.
nlohmann::json StoreFields(const StoreController& store) {
  nlohmann::json owned = nlohmann::json::array();
  for (std::int32_t index : store.saveStoreItem.indexes)
    if (std::find(owned.begin(), owned.end(), index) == owned.end()) owned.push_back(index);
  const StorePopupView* popup = store.storePopupView;
  // The popup counts as shown only if it is both visible and taking touches; a group with some
  // alpha that blocks nothing is reported as hidden. A null popup gives false and empty texts, but
  // a popup that is there must have its widgets set, as BuildItemPopup does.
  const bool shown = popup && popup->canvasGroup->alpha > 0 && popup->canvasGroup->blocksRaycasts;
  return {{"indexes", owned},
          {"saveIndexes", store.saveStoreItem.saveIndexes},
          {"popup",
           {{"shown", shown},
            {"txtItem", popup ? popup->txtItem->text : ""},
            {"txtTitle", popup ? popup->txtTitle->text : ""},
            {"txtPrice", popup ? popup->txtPrice->text : ""},
            {"sold", popup && popup->soldGO->ActiveSelf()},
            {"showBuy", popup && popup->btnBuy->GetObject().ActiveSelf()}}}};
}
