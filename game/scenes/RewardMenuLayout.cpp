/*
 * Lays out the reward menu: heading, coin balance, back button, and a card with PLAY on top and a
 * row of three tiles below. The view is added first and collects the buttons as they are made;
 * BuildTile returns a tile's button for that purpose. The controller is added last, after the
 * view's button fields are set, and is returned.
 */
#include "game/scenes/RewardMenuLayout.h"

#include "game/core/GameState.h"
#include "game/core/NumberFormat.h"
#include "game/economy/PlayerController.h"
#include "game/rewards/RewardMenuController.h"
#include "game/rewards/RewardMenuView.h"
#include "game/scenes/CanvasLayout.h"
#include "game/scenes/MenuKit.h"
#include "game/scenes/UiKit.h"

namespace {
constexpr engine::Vec2 kCardSize{1320, 680};   // UI units
constexpr engine::Vec2 kTileSize{390, 360};
constexpr float kTilePitch = 420;
constexpr engine::Vec2 kTileButton{300, 104};

struct Tile {
  const char* name;
  const char* picture;
  float pictureSize;
  // A std::string, unlike the other texts, since one tile's title is put together from a number at
  // run time.
  std::string title;
  const char* buttonLabel;
  UiKit::ButtonStyle style;
};

engine::ui::Button* BuildTile(engine::SceneObject& card, int column, const Tile& tile) {
  engine::ui::Image* felt = UiKit::Panel(card, std::string(tile.name) + "Tile", kTileSize, UiKit::PanelStyle::Felt);
  // Columns 0, 1 and 2 land at x = -420, 0 and 420; tiles 390 wide leave 30 units between them.
  UiKit::Place(felt->GetObject(), {0.5f, 0.5f}, {(column - 1) * kTilePitch, -135});
  engine::SceneObject& panel = felt->GetObject();
  // A picture smaller than 110 is moved down by half of what it lacks: 96 gives -30 - 7 = -37,
  // while 110 stays at -30.
  UiKit::Place(MenuKit::Picture(panel, std::string(tile.name) + "Picture", tile.picture,
                                {tile.pictureSize, tile.pictureSize})->GetObject(),
               {0.5f, 1}, {0, -30 - (110 - tile.pictureSize) / 2});
  engine::ui::Text* title = UiKit::Label(panel, std::string(tile.name) + "Title", tile.title, UiKit::kSmallSize + 2,
                                         UiKit::kCream);
  title->bold = true;
  title->wrap = false;
  UiKit::Place(title->GetObject(), {0.5f, 0.5f}, {0, 8}).sizeDelta = {kTileSize.x - 40, 52};
  engine::ui::Button* button =
      UiKit::SpriteButton(panel, tile.name, std::string(tile.name) + "Label", tile.buttonLabel, kTileButton, tile.style);
  UiKit::Place(button->GetObject(), {0.5f, 0}, {0, 30});
  return button;
}
}  // namespace

RewardMenuController* BuildRewardMenu(engine::SceneObject& panel) {
  auto* view = panel.AddComponent<RewardMenuView>();
  MenuKit::Heading(panel, "txtHeading", "PLAY & EARN", 820);
  MenuKit::CoinBalance(panel, {0.5f, 0}, {0, 16});  // under the card: the heading takes the top at 4:3
  view->btnBack = UiKit::IconButton(panel, "btnBack", "Icons/Back", 120);
  UiKit::Place(view->btnBack->GetObject(), {0, 1}, {46, -44});

  engine::SceneObject& card = UiKit::Panel(panel, "rewardCard", kCardSize)->GetObject();
  UiKit::Place(card, {0.5f, 0.5f}, {0, -80});
  view->btnPlay = UiKit::SpriteButton(card, "btnPlay", "txtPlay", "PLAY", {560, 150}, UiKit::ButtonStyle::Primary);
  // SpriteButton hands back the button, so its text is fetched from the children to be given the
  // title size.
  UiKit::SetFontSize(*view->btnPlay->GetObject().GetComponentInChildren<engine::ui::Text>(), UiKit::kTitleSize);
  UiKit::Place(view->btnPlay->GetObject(), {0.5f, 1}, {0, -48});
  engine::ui::Text* hint =
      UiKit::Label(card, "txtPlayHint", "PICK A BOARD AND BET ON THE COLOURS", UiKit::kSmallSize, UiKit::kInk);
  UiKit::Place(hint->GetObject(), {0.5f, 1}, {0, -210}).sizeDelta = {kCardSize.x - 120, 50};

  view->btnBuy = BuildTile(card, 0, {"btnBuy", "Icons/Gold", 110, "GOLD MINE", "MINE", UiKit::ButtonStyle::Gold});
  view->btnRoll =
      BuildTile(card, 1, {"btnRoll", "Sprites/Roll/Number7", 110, "LUCKY ROLL", "ROLL", UiKit::ButtonStyle::Wood});
  // The amount comes from the PlayerController constant, so the tile's title follows when that
  // value changes.
  view->btnWatch = BuildTile(card, 2,
                             {"btnWatch", "Icons/Ad", 96,
                              "+" + FormatN0(PlayerController::REWARDANDCOINS_COIN) + " COINS", "WATCH",
                              UiKit::ButtonStyle::Primary});

  return panel.AddComponent<RewardMenuController>();
}
