/*
 * Builds the leaderboard panel from kit widgets and stores them in LeaderBoardMenuView, on the
 * same panel as the controller. The view is added first because the row height, padding and
 * spacing are read from it. The row is only registered here as a template; no row is placed in the
 * list. The list fills the card's lower left and the player's column its right, both measured in
 * fixed UI units from the card's edges.
 */
#include "game/scenes/LeaderBoardLayout.h"

#include "engine/ui/ScrollView.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/online/LeaderBoardMenuController.h"
#include "game/online/LeaderBoardMenuView.h"
#include "game/online/PlayerName.h"
#include "game/scenes/MenuKit.h"
#include "game/scenes/PrefabLibrary.h"
#include "game/scenes/UiKit.h"

namespace {
using engine::SceneObject;
using engine::Vec2;

constexpr Vec2 kCardSize{1380, 800};  // UI units: fits a 4:3 screen's 1440 wide
constexpr Vec2 kTabSize{400, 100};
constexpr Vec2 kListSize{860, 600};
// Margin 40, list 860, gap 20, column 420 and margin 40 add up to the card's 1380, so widening one
// part means narrowing another.
constexpr float kSideColumn = 420;  // the player's part of the card, right of the list
constexpr float kRowTextSize = 40;

// The builder runs when a copy of the row is made, after this call has returned, so it captures
// the height and the sprite by value; a reference would dangle. The sprite is loaded once and
// shared by the rows.
void RegisterRow(engine::Context& context, float rowHeight) {
  engine::render::SpritePtr strip = UiKit::Sprite(context, "Sprites/UI/PanelDark");
  PrefabLibrary::In(context).Register(
      kLeaderBoardRowTemplate, engine::Prefab(LeaderBoardMenuController::LEADER_BOARD_ID, [=](SceneObject& row) {
        row.AddComponent<engine::ui::RectTransform>()->sizeDelta = {kListSize.x, rowHeight};
        row.AddComponent<engine::ui::Image>()->sprite = strip;
        // Both labels cover the same strip, one aligned left and the other right. Stretched with a
        // size of -80, they span 780 of the 860 units.
        engine::ui::Text* name =
            UiKit::Label(row, "TxtName", "", kRowTextSize, UiKit::kCream, engine::render::TextAnchor::MiddleLeft);
        engine::ui::Text* coins =
            UiKit::Label(row, "TxtCoins", "", kRowTextSize, UiKit::kGold, engine::render::TextAnchor::MiddleRight);
        for (engine::ui::Text* label : {name, coins}) {
          label->bold = true;
          label->wrap = false;
          UiKit::Stretch(label->GetObject(), 0).sizeDelta = {-80, 0};
        }
      }));
}

engine::ui::Button* Tab(SceneObject& card, const char* name, const char* caption, int column) {
  engine::ui::Button* tab = UiKit::SpriteButton(card, name, std::string(name) + "Label", caption, kTabSize);
  tab->GetObject().GetComponent<engine::ui::Image>()->sprite = UiKit::Sprite(card.GetScene().GetContext(), "Sprites/UI/Tab");
  UiKit::SetFontSize(*tab->GetObject().GetComponentInChildren<engine::ui::Text>(), UiKit::kSmallSize + 4);
  // Tabs start 430 apart, at 40, 470 and 900 from the card's left, and the last ends at 1300 of
  // 1380.
  UiKit::Place(tab->GetObject(), {0, 1}, {40 + column * (kTabSize.x + 30), -36});
  return tab;
}

void BuildList(SceneObject& card, LeaderBoardMenuView& view) {
  SceneObject* scroller = engine::ui::CreateUIObject(card.GetScene(), "scrollView", &card);
  UiKit::Place(*scroller, {0, 0}, {40, 40}).sizeDelta = kListSize;
  scroller->AddComponent<engine::ui::Image>()->color = {0, 0, 0, 0.08f};  // catches the drags
  auto* scroll = scroller->AddComponent<engine::ui::ScrollView>();
  SceneObject* content = engine::ui::CreateUIObject(card.GetScene(), "content", scroller);
  auto& rect = UiKit::Place(*content, {0.5f, 1}, {0, 0});
  // Anchored to both sides of the scroller with no extra width, the content takes the scroller's
  // width and hangs from its top edge.
  rect.anchorMin.x = 0;
  rect.anchorMax.x = 1;
  rect.sizeDelta = {0, 0};
  auto* stack = content->AddComponent<engine::ui::VerticalLayoutGroup>();
  // The view's padding is the total for two opposite sides, so each gets half.
  stack->padding = {12, 12, view.padding / 2, view.padding / 2};
  stack->spacing = view.spacing;
  scroll->content = &rect;
  view.content = &rect;
  // A child of the scroller and not of the content, so it stays put while the rows scroll and
  // takes no slot in the stack.
  view.txtStatus = UiKit::Label(*scroller, "txtStatus", "", UiKit::kBodySize, UiKit::kInk);
  view.txtStatus->bold = true;
}

void BuildPlayer(SceneObject& card, LeaderBoardMenuView& view) {
  // The column's centre, measured from the card's right edge: -40 - 210 = -250.
  const float x = -40 - kSideColumn / 2;
  auto caption = [&](const char* name, const char* text, float y) {
    engine::ui::Text* label = UiKit::Label(card, name, text, UiKit::kSmallSize, UiKit::kMuted);
    label->bold = true;
    UiKit::Place(label->GetObject(), {1, 1}, {x + kSideColumn / 2, y}).sizeDelta = {kSideColumn, 50};
  };
  caption("txtCoinsCaption", "YOUR COINS", -190);
  view.txtCoins = MenuKit::CoinAmount(card, "txtCoins", UiKit::kBodySize + 4, UiKit::kInk, kSideColumn - 40);
  UiKit::Place(view.txtCoins->GetObject(), {1, 1}, {x + 170, -250});
  caption("txtNameCaption", "YOUR NAME", -380);
  view.inputFieldName = UiKit::InputField(card, "inputFieldName", "NAME", {kSideColumn, 90});
  view.inputFieldName->characterLimit = playername::kMaxCharacters;
  UiKit::Place(view.inputFieldName->GetObject(), {1, 1}, {-40, -440});
  view.btnEdit = UiKit::SpriteButton(card, "btnEdit", "txtEdit", "EDIT", {260, 110});
  view.btnDone = UiKit::SpriteButton(card, "btnDone", "txtDone", "DONE", {260, 110}, UiKit::ButtonStyle::Primary);
  // Edit and Done get the same place, centred in the column: half the 260 width added to -250
  // gives a right edge at -120. With both active they would overlap.
  for (engine::ui::Button* button : {view.btnEdit, view.btnDone})
    UiKit::Place(button->GetObject(), {1, 1}, {x + 130, -570});
}
}  // namespace

LeaderBoardMenuController* BuildLeaderBoard(SceneObject& panel) {
  engine::Context& context = panel.GetScene().GetContext();
  auto* view = panel.AddComponent<LeaderBoardMenuView>();
  RegisterRow(context, view->menuSize);
  MenuKit::Heading(panel, "txtHeading", "LEADERBOARD", 820);
  view->btnBack = UiKit::IconButton(panel, "btnBack", "Icons/Back", 120);
  UiKit::Place(view->btnBack->GetObject(), {0, 1}, {46, -44});
  SceneObject& card = UiKit::Panel(panel, "leaderBoardCard", kCardSize)->GetObject();
  UiKit::Place(card, {0.5f, 0.5f}, {0, -85});
  view->btnAlipinClub = Tab(card, "btnAlipinClub", "ALIPIN", 0);
  view->btnMiddleClassClub = Tab(card, "btnMiddleClassClub", "MIDDLE CLASS", 1);
  view->btnMillionairesClub = Tab(card, "btnMillionairesClub", "MILLIONAIRES", 2);
  view->tabSprite = UiKit::Sprite(context, "Sprites/UI/Tab");
  view->tabSelectedSprite = UiKit::Sprite(context, "Sprites/UI/TabSelected");
  view->labelColor = UiKit::kCream;
  view->selectedLabelColor = UiKit::kInk;
  BuildList(card, *view);
  BuildPlayer(card, *view);
  return panel.AddComponent<LeaderBoardMenuController>();
}
