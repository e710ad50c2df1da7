/*
 * Builds the main menu's widgets and stores the buttons in MainMenuView; no click is connected
 * here. The centre is placed from the panel's middle, while the side buttons hang in two column
 * objects whose width follows the screen, each filling the space between the screen's edge and the
 * curtain. The view is added first because the build functions fill it, and the controller last,
 * on a panel that is already complete.
 */
#include "game/scenes/MainMenuLayout.h"

#include "engine/ui/UIObject.h"
#include "game/core/GameState.h"
#include "game/core/NumberFormat.h"
#include "game/economy/PlayerController.h"
#include "game/menus/MainMenuController.h"
#include "game/menus/MainMenuView.h"
#include "game/scenes/CanvasLayout.h"
#include "game/scenes/MenuKit.h"
#include "game/scenes/UiKit.h"

namespace {
constexpr float kIconDiameter = 120;  // UI units
constexpr float kRowPitch = 190;
// Rows step down from here by kRowPitch: 235, 45, -145 and -335 from the centre. Icon and caption
// together take 120 + 56 = 176 of the 190.
constexpr float kTopRow = 235;
// The columns stand on the curtains, which the menu leaves half open, clear of their gold edges.
constexpr float kCurtainEdge = 490 + 30;  // UI units from the screen's centre
constexpr float kCaptionWidth = 190;      // fits the column at 4:3

// From the screen's edge to the curtain's gold edge, whatever the screen's width.
engine::SceneObject& Column(engine::SceneObject& panel, bool left) {
  engine::SceneObject* column = engine::ui::CreateUIObject(panel.GetScene(), left ? "leftColumn" : "rightColumn", &panel);
  auto* rect = column->GetComponent<engine::ui::RectTransform>();
  // Each column is anchored to its half of the panel, then narrowed by 520 and shifted outward by
  // 260, which takes the whole cut from the inner side. On a 1920 wide panel the left one is 960 -
  // 520 = 440 wide, from 0 to 440. At 1440 it is 200, which still holds the 190 caption.
  rect->anchorMin = {left ? 0.0f : 0.5f, 0};
  rect->anchorMax = {left ? 0.5f : 1.0f, 1};
  rect->sizeDelta = {-kCurtainEdge, 0};
  rect->SetAnchoredPosition({left ? -kCurtainEdge / 2 : kCurtainEdge / 2, 0});
  return *column;
}

engine::ui::Button* SideButton(engine::SceneObject& column, int row, const char* name, const char* icon,
                               const char* caption) {
  engine::ui::Button* button = MenuKit::CaptionedIcon(column, name, icon, caption, kIconDiameter);
  UiKit::Place(button->GetObject(), {0.5f, 0.5f}, {0, kTopRow - row * kRowPitch});
  auto* label = button->GetObject().GetComponentInChildren<engine::ui::Text>();
  // CaptionedIcon makes captions twice the icon's width, 240 here, which is too wide for the 200
  // unit column at 4:3.
  label->GetRectTransform()->sizeDelta.x = kCaptionWidth;
  return button;
}

void BuildCentre(engine::SceneObject& panel, MainMenuView& view) {
  MenuKit::Heading(panel, "txtHeading", "QUORVELLA", 940);
  engine::ui::Button* play =
      UiKit::SpriteButton(panel, MainMenuView::BUTTON_PLAY, "txtPlay", "PLAY", {540, 170}, UiKit::ButtonStyle::Primary);
  view.btnPlay = play;
  UiKit::SetFontSize(*play->GetObject().GetComponentInChildren<engine::ui::Text>(), UiKit::kTitleSize + 12);
  UiKit::Place(play->GetObject(), {0.5f, 0.5f}, {0, -235});
  // The amount in the caption comes from PlayerController's constant and is formatted once, when
  // the menu is built.
  view.btnRewardAndCoin = UiKit::SpriteButton(panel, "btnRewardAndCoin", "txtRewardAndCoin",
                                              "+" + FormatN0(PlayerController::REWARDANDCOINS_COIN) + " COINS",
                                              {540, 124}, UiKit::ButtonStyle::Gold);
  UiKit::Place(view.btnRewardAndCoin->GetObject(), {0.5f, 0.5f}, {0, -405});
  engine::ui::Image* ad = MenuKit::Picture(view.btnRewardAndCoin->GetObject(), "iconAd", "Icons/Ad", {64, 64});
  ad->color = UiKit::kInk;
  UiKit::Place(ad->GetObject(), {0, 0.5f}, {44, 4});
  // The amount beside the icon, not under it.
  engine::ui::Text* amount = view.btnRewardAndCoin->GetObject().GetComponentInChildren<engine::ui::Text>();
  amount->GetRectTransform()->SetAnchoredPosition({40, 4});
}

void BuildSides(engine::SceneObject& panel, MainMenuView& view) {
  engine::SceneObject& left = Column(panel, true);
  engine::SceneObject& right = Column(panel, false);
  view.btnStore = SideButton(left, 0, MainMenuView::BUTTON_STORE.c_str(), "Icons/Store", "STORE");
  view.btnDailyReward = SideButton(left, 1, "btnDailyReward", "Icons/Gift", "DAILY");
  view.btnLeaderBoard = SideButton(left, 2, "btnLeaderBoard", "Icons/Leaderboard", "RANKING");
  view.btnProperty = SideButton(left, 3, "btnProperty", "Icons/House", "SHOWCASE");
  view.btnSettings = SideButton(right, 0, MainMenuView::BUTTON_SETTINGS.c_str(), "Icons/Settings", "SETTINGS");
  view.btnRate = SideButton(right, 1, "btnRate", "Icons/Star", "RATE US");
  view.btnMoreGames = SideButton(right, 2, "btnMoreGames", "Icons/MoreGames", "MORE GAMES");
  view.btnFacebook = SideButton(right, 3, "btnFacebook", "Icons/Info", "LOG IN");
  // Picture lets touches through, so a tap on the badge still reaches the button under it.
  engine::ui::Image* badge = MenuKit::Picture(view.btnDailyReward->GetObject(), "notifGO", "Icons/Badge", {64, 64});
  // The anchor is the button's top-right corner and the pivot lies three quarters along the badge,
  // so on either axis 48 of its 64 units reach back over the button and 16 stick out.
  UiKit::Place(badge->GetObject(), {1, 1}, {0, 0}).pivot = {0.75f, 0.75f};
  view.notifGO = &badge->GetObject();
}
}  // namespace

MainMenuController* BuildMainMenu(engine::SceneObject& panel) {
  auto* view = panel.AddComponent<MainMenuView>();
  BuildCentre(panel, *view);
  BuildSides(panel, *view);
  // Under the heading, between the curtains at every width (the columns are too narrow at 4:3).
  MenuKit::CoinBalance(panel, {0.5f, 1}, {0, -226});
  return panel.AddComponent<MainMenuController>();
}
