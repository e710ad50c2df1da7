#include "game/scenes/TapMenuLayout.h"

#include <nlohmann/json.hpp>

#include "engine/ui/UIObject.h"
#include "game/rewards/TapController.h"
#include "game/rewards/TapView.h"
#include "game/scenes/MenuKit.h"
#include "game/scenes/MiningScene.h"
#include "game/scenes/UiKit.h"

namespace {
using engine::Vec2;

constexpr Vec2 kGoldRow = TapController::kGoldIconPlace;
constexpr float kRowHeight = 116;  // UI units
constexpr float kIconSize = 100;
// Along the gold row, from the icon's centre: the bar behind it all, the gold, the rate, SELL.
constexpr float kBarLeft = -78, kBarRight = 742;
constexpr float kGoldLeft = 62, kGoldWidth = 210;
constexpr float kRateCentre = 390, kRateWidth = 190;
constexpr float kSellCentre = 628;
constexpr Vec2 kSellSize{200, 92};
// The coins, right of the back button.
constexpr float kCoinsLeft = 186;
constexpr Vec2 kCoinsCard{282, kRowHeight};
constexpr float kCoinsSize = 40;

// Puts the object on the gold row: `x` UI units right of the icon, `pivotX` of it there.
engine::ui::RectTransform& OnGoldRow(engine::SceneObject& object, float x, float pivotX) {
  engine::ui::RectTransform& rect = UiKit::Place(object, kGoldRow, {x, 0});
  rect.pivot = {pivotX, 0.5f};
  return rect;
}

void BuildGoldRow(engine::SceneObject& panel, TapView& view) {
  engine::ui::Image* bar = UiKit::Panel(panel, "goldBar", {kBarRight - kBarLeft, kRowHeight}, UiKit::PanelStyle::Felt);
  OnGoldRow(bar->GetObject(), kBarLeft, 0);
  view.tapGoldIcon = MenuKit::Picture(panel, "tapGoldIcon", "Icons/Gold", {kIconSize, kIconSize});
  OnGoldRow(view.tapGoldIcon->GetObject(), 0, 0.5f);
  view.txtGold =
      UiKit::Label(panel, "txtGold", "0 g", UiKit::kBodySize, UiKit::kGold, engine::render::TextAnchor::MiddleLeft);
  view.txtGold->bold = true;
  view.txtGold->wrap = false;
  OnGoldRow(view.txtGold->GetObject(), kGoldLeft, 0).sizeDelta = {kGoldWidth, kRowHeight};
  view.txtGoldRate = MenuKit::CoinAmount(panel, "txtGoldRate", UiKit::kBodySize, UiKit::kCream, kRateWidth);
  // CoinAmount shifts the label right of its coin: keep the pair centred on kRateCentre.
  engine::SceneObject& rate = view.txtGoldRate->GetObject();
  OnGoldRow(rate, kRateCentre + rate.GetComponent<engine::ui::RectTransform>()->AnchoredPosition().x, 0.5f);
  view.btnSell = UiKit::SpriteButton(panel, "btnSell", "txtSell", "SELL", kSellSize, UiKit::ButtonStyle::Gold);
  OnGoldRow(view.btnSell->GetObject(), kSellCentre, 0.5f);
}

void BuildCoins(engine::SceneObject& panel, TapView& view) {
  engine::ui::Image* card = UiKit::Panel(panel, "coinCard", kCoinsCard, UiKit::PanelStyle::Felt);
  engine::ui::RectTransform& rect = UiKit::Place(card->GetObject(), {0, kGoldRow.y}, {kCoinsLeft, 0});
  rect.pivot = {0, 0.5f};
  view.txtCoin = MenuKit::CoinAmount(card->GetObject(), "txtCoin", kCoinsSize, UiKit::kCream, kCoinsCard.x - 40);
}

// The hand waits below the screen's bottom edge and rises to point at the ground.
void BuildTapHint(engine::SceneObject& panel, TapView& view) {
  engine::SceneObject* area = engine::ui::CreateUIObject(panel.GetScene(), "tapHintArea", &panel);
  UiKit::Place(*area, {0.5f, 0}, {0, 130}).sizeDelta = {150, 150};
  view.tapHint = MenuKit::Picture(*area, "tapHint", "Icons/Hand", {150, 150});
  UiKit::Place(view.tapHint->GetObject(), {0.5f, 0.5f}, TapView::kTapHintRest);
}
}  // namespace

TapController* BuildTapMenu(engine::SceneObject& slot) {
  const MiningScene mining = BuildMiningScene(slot.GetScene());
  engine::SceneObject* panel = &slot;
  auto* view = panel->AddComponent<TapView>();
  view->tapCamera = mining.tapCamera;
  view->tapObjects = mining.tapObjects;
  view->bottomCollider = mining.bottomCollider;
  view->leftCollider = mining.leftCollider;
  view->rightCollider = mining.rightCollider;
  view->btnBack = UiKit::IconButton(*panel, "btnBack", "Icons/Back", 120);
  UiKit::Place(view->btnBack->GetObject(), {0, 1}, {46, -44});
  BuildCoins(*panel, *view);
  BuildGoldRow(*panel, *view);
  BuildTapHint(*panel, *view);
  return panel->AddComponent<TapController>();
}

nlohmann::json TapMenuFields(const TapController& mining) {
  return {{"goldRate", mining.goldRate}, {"startRateChange", mining.startRateChange}};
}
