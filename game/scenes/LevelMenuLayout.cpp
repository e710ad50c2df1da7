/*
 * Lays out one card for each board the scene's MarketDataController holds at build time, so that
 * controller must already exist with its data. The cards stand in a row that is scaled as one
 * piece, and each card's MarketView is pushed to LevelMenuView in board order. The same index
 * chooses the picture, the card's place and the argument of the click handlers, so these must stay
 * in step. Board names, pots and prices are left empty here.
 */
#include "game/scenes/LevelMenuLayout.h"

#include <string>

#include "engine/ui/UIObject.h"
#include "game/core/GameState.h"
#include "game/economy/LevelMenuController.h"
#include "game/economy/MarketDataController.h"
#include "game/economy/LevelMenuView.h"
#include "game/scenes/CanvasLayout.h"
#include "game/scenes/MenuKit.h"
#include "game/scenes/ScaleToFit.h"
#include "game/scenes/UiKit.h"

namespace {
constexpr engine::Vec2 kCardSize{440, 690};  // UI units
constexpr float kCardGap = 24;
constexpr engine::Vec2 kPicture{360, 240};
constexpr engine::Vec2 kButton{330, 112};

void BuildButtons(engine::SceneObject& card, MarketView& view) {
  view.btnSelect = UiKit::SpriteButton(card, "btnSelect", "txtSelect", "PLAY", kButton, UiKit::ButtonStyle::Primary);
  // Play and buy share this place at the card's foot, so there is room for one of them at a time.
  UiKit::Place(view.btnSelect->GetObject(), {0.5f, 0}, {0, 40});
  view.btnBuy = UiKit::SpriteButton(card, "btnBuy", "txtPrice", "", kButton, UiKit::ButtonStyle::Gold);
  UiKit::Place(view.btnBuy->GetObject(), {0.5f, 0}, {0, 40});
  view.txtPrice = view.btnBuy->GetObject().GetComponentInChildren<engine::ui::Text>();
  // The padlock at the left; the price beside it.
  engine::ui::Image* lock = MenuKit::Picture(view.btnBuy->GetObject(), "iconLock", "Icons/Lock", {60, 60});
  lock->color = UiKit::kInk;
  UiKit::Place(lock->GetObject(), {0, 0.5f}, {36, 4});
  UiKit::SetFontSize(*view.txtPrice, UiKit::kBodySize);
  auto& price = *view.txtPrice->GetRectTransform();
  // The label is stretched over the button, so -110 leaves it 220 of the 330 units, and the shift
  // of 44 puts them from 99 to 319. The padlock ends at 96, just short of that.
  price.sizeDelta = {-110, -24};
  price.SetAnchoredPosition({44, 4});
}

// Gaps stand only between cards, one fewer than the cards: 3 cards give 3 * 440 + 2 * 24 = 1368.
float RowWidth(int count) { return count * kCardSize.x + (count - 1) * kCardGap; }

// The cards' row shrinks as a whole on screens narrower than itself.
engine::SceneObject& BuildRow(engine::SceneObject& panel, int count) {
  engine::SceneObject* row = engine::ui::CreateUIObject(panel.GetScene(), "marketRow", &panel);
  UiKit::Place(*row, {0.5f, 0.5f}, {0, -70}).sizeDelta = {RowWidth(count), kCardSize.y};
  row->AddComponent<ScaleToFit>();
  return *row;
}

MarketView* BuildCard(engine::SceneObject& row, int index, int count) {
  engine::SceneObject& card = UiKit::Panel(row, "marketView" + std::to_string(index), kCardSize)->GetObject();
  // The offset runs from the row's centre to the card's centre. For 3 cards it is -684 + 220 +
  // index * 464, that is -464, 0 and 464.
  UiKit::Place(card, {0.5f, 0.5f}, {-RowWidth(count) / 2 + kCardSize.x / 2 + index * (kCardSize.x + kCardGap), 0});
  auto* view = card.AddComponent<MarketView>();
  UiKit::Place(MenuKit::Picture(card, "imgBoard", "Textures/Boards/Board" + std::to_string(index), kPicture)->GetObject(),
               {0.5f, 1}, {0, -36});
  view->txtBoardName = UiKit::Label(card, "txtBoardName", "", UiKit::kSmallSize, UiKit::kInk);
  view->txtBoardName->bold = true;
  view->txtBoardName->wrap = false;
  UiKit::Place(view->txtBoardName->GetObject(), {0.5f, 1}, {0, -296}).sizeDelta = {kCardSize.x - 40, 64};
  engine::ui::Text* pot = UiKit::Label(card, "txtPot", "POT", UiKit::kSmallSize - 4, UiKit::kMuted);
  pot->bold = true;
  UiKit::Place(pot->GetObject(), {0.5f, 1}, {0, -370}).sizeDelta = {kCardSize.x - 40, 44};
  view->txtMoney = MenuKit::CoinAmount(card, "txtMoney", UiKit::kBodySize - 4, UiKit::kInk, 340);
  // The 30 to the right makes up for the coin, which hangs off the label's left edge and would
  // otherwise pull the pair off centre.
  UiKit::Place(view->txtMoney->GetObject(), {0.5f, 1}, {30, -414});
  BuildButtons(card, *view);
  return view;
}
}  // namespace

LevelMenuController* BuildLevelMenu(engine::SceneObject& panel) {
  const auto* boards = panel.GetScene().FindObjectOfType<MarketDataController>();
  // Without a MarketDataController the count is 0 and the screen comes up with no cards.
  const int boardCount = boards ? int(boards->marketData.size()) : 0;
  auto* view = panel.AddComponent<LevelMenuView>();
  MenuKit::Heading(panel, "txtHeading", "SELECT A BOARD", 900);
  MenuKit::CoinBalance(panel, {0.5f, 0}, {0, 16});  // under the cards: the heading takes the top at 4:3
  view->btnBack = UiKit::IconButton(panel, "btnBack", "Icons/Back", 120);
  UiKit::Place(view->btnBack->GetObject(), {0, 1}, {46, -44});
  auto* controller = panel.AddComponent<LevelMenuController>();
  engine::SceneObject& row = BuildRow(panel, boardCount);
  for (int i = 0; i < boardCount; ++i) {
    MarketView* card = BuildCard(row, i, boardCount);
    view->marketView.push_back(card);
    // The lambdas copy i, so each button keeps its own card's index after the loop moves on.
    card->btnSelect->onClick.AddListener(controller, [controller, i] { controller->OnClickSelect(i); });
    card->btnBuy->onClick.AddListener(controller, [controller, i] { controller->OnClickBuy(i); });
  }
  return controller;
}
