#include "game/scenes/MainMenuLayout.h"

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
constexpr float kSideInset = 165;     // from the screen's edge to a column's centre
constexpr float kRowPitch = 190;
constexpr float kTopRow = 235;

engine::ui::Button* SideButton(engine::SceneObject& panel, bool left, int row, const char* name, const char* icon,
                               const char* caption) {
  engine::ui::Button* button = MenuKit::CaptionedIcon(panel, name, icon, caption, kIconDiameter);
  auto& rect = UiKit::Place(button->GetObject(), {left ? 0.0f : 1.0f, 0.5f}, {0, 0});
  rect.pivot = {0.5f, 0.5f};
  rect.SetAnchoredPosition({left ? kSideInset : -kSideInset, kTopRow - row * kRowPitch});
  return button;
}

void BuildCentre(engine::SceneObject& panel, MainMenuView& view) {
  MenuKit::Heading(panel, "txtHeading", "QUORVELLA", 940);
  engine::ui::Button* play =
      UiKit::SpriteButton(panel, MainMenuView::BUTTON_PLAY, "txtPlay", "PLAY", {540, 170}, UiKit::ButtonStyle::Primary);
  view.btnPlay = play;
  play->GetObject().GetComponentInChildren<engine::ui::Text>()->fontSize = UiKit::kTitleSize + 12;
  UiKit::Place(play->GetObject(), {0.5f, 0.5f}, {0, -235});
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
  view.btnStore = SideButton(panel, true, 0, MainMenuView::BUTTON_STORE.c_str(), "Icons/Store", "STORE");
  view.btnDailyReward = SideButton(panel, true, 1, "btnDailyReward", "Icons/Gift", "DAILY");
  view.btnLeaderBoard = SideButton(panel, true, 2, "btnLeaderBoard", "Icons/Leaderboard", "RANKING");
  view.btnProperty = SideButton(panel, true, 3, "btnProperty", "Icons/House", "SHOWCASE");
  view.btnSettings = SideButton(panel, false, 0, MainMenuView::BUTTON_SETTINGS.c_str(), "Icons/Settings", "SETTINGS");
  view.btnRate = SideButton(panel, false, 1, "btnRate", "Icons/Star", "RATE US");
  view.btnMoreGames = SideButton(panel, false, 2, "btnMoreGames", "Icons/MoreGames", "MORE GAMES");
  view.btnFacebook = SideButton(panel, false, 3, "btnFacebook", "Icons/Info", "LOG IN");
  engine::ui::Image* badge = MenuKit::Picture(view.btnDailyReward->GetObject(), "notifGO", "Icons/Badge", {64, 64});
  UiKit::Place(badge->GetObject(), {1, 1}, {0, 0}).pivot = {0.75f, 0.75f};
  view.notifGO = &badge->GetObject();
}
}  // namespace

MainMenuController* BuildMainMenu(engine::SceneObject& panel) {
  auto* view = panel.AddComponent<MainMenuView>();
  BuildCentre(panel, *view);
  BuildSides(panel, *view);
  MenuKit::CoinBalance(panel, {1, 0}, {-36, 80});  // the heading takes the top at 4:3, the trim the foot
  return panel.AddComponent<MainMenuController>();
}
