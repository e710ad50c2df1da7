/*
 * Builds the roll game's object tree under a panel and gathers its widgets in a RollMenuView.
 * BuildRollMenu adds that view first, because the helpers write their pointers into it, and adds
 * the controller last, when the view is filled. The guide comes after the machine so that it lies
 * over it. The price and the prizes in the texts are formatted from the game's own constants, so
 * the wording follows when those change.
 */
#include "game/scenes/RollMenuLayout.h"

#include <string>

#include "game/core/NumberFormat.h"
#include "game/economy/PlayerController.h"
#include "game/rewards/RandomNumber.h"
#include "game/rewards/RollMenuController.h"
#include "game/rewards/RollMenuView.h"
#include "game/scenes/CameraParticles.h"
#include "game/scenes/MenuKit.h"
#include "game/scenes/UiKit.h"

namespace {
using engine::SceneObject;

constexpr engine::Vec2 kCardSize{1120, 600};  // UI units
constexpr engine::Vec2 kSlotSize{280, 320};
// Measured from centre to centre: with slots 280 wide it leaves gaps of 40, and the row spans 2 *
// 320 + 280 = 920 of the card's 1120.
constexpr float kSlotPitch = 320;
constexpr float kNumberSize = 250;
// Seconds each slot shuffles: different, so that they stop one after another.
constexpr float kSlotDelays[] = {1.0f, 1.6f, 2.2f};
constexpr engine::Vec2 kCoinsBadge{360, 100};  // beside the heading even at 4:3
constexpr engine::Vec2 kGuideSize{1180, 760};

void BuildCoins(SceneObject& panel, RollMenuView& view) {
  SceneObject& badge = UiKit::Panel(panel, "rectCoins", kCoinsBadge, UiKit::PanelStyle::Felt)->GetObject();
  UiKit::Place(badge, {1, 1}, {-30, -40});
  view.txtPrice = MenuKit::CoinAmount(badge, "txtPrice", UiKit::kBodySize, UiKit::kGold, kCoinsBadge.x - 90);
}

void BuildSlots(SceneObject& card, RollMenuView& view) {
  for (int i = 0; i < 3; ++i) {
    SceneObject& window =
        UiKit::Panel(card, "randomNumber" + std::to_string(i), kSlotSize, UiKit::PanelStyle::Felt)->GetObject();
    // Subtracting 1 centres the row: the slots land at x = -320, 0 and 320 from the card's middle.
    UiKit::Place(window, {0.5f, 1}, {(i - 1) * kSlotPitch, -50});
    auto* slot = window.AddComponent<RandomNumber>();
    slot->rollMenuView = &view;
    slot->timeDelay = kSlotDelays[i];
    // Agrees with the Number7 picture set below; change both together, or the reported number and
    // the face shown differ before the first roll.
    slot->winningNumber = 7;
    slot->numberImage =
        MenuKit::Picture(window, "numberImage", "Sprites/Roll/Number7", {kNumberSize, kNumberSize});
    view.randomNumbers.push_back(slot);
  }
}

void BuildMachine(SceneObject& panel, RollMenuView& view) {
  SceneObject& card = UiKit::Panel(panel, "rollCard", kCardSize)->GetObject();
  UiKit::Place(card, {0.5f, 0.5f}, {0, -70});
  BuildSlots(card, view);
  view.btnRoll = UiKit::SpriteButton(card, "btnRoll", "txtRoll", "ROLL", {420, 130}, UiKit::ButtonStyle::Primary);
  // SpriteButton hands back the button, so its label has to be looked up among the children to be
  // enlarged.
  UiKit::SetFontSize(*view.btnRoll->GetObject().GetComponentInChildren<engine::ui::Text>(), UiKit::kTitleSize);
  UiKit::Place(view.btnRoll->GetObject(), {0.5f, 0}, {0, 52});
  engine::ui::Text* price = UiKit::Label(card, "txtRollPrice", FormatN0(RollMenuController::ROLL_PRICE) + " COINS A ROLL",
                                         UiKit::kSmallSize - 4, UiKit::kMuted);
  price->wrap = false;
  UiKit::Place(price->GetObject(), {0.5f, 0}, {365, 96}).sizeDelta = {330, 50};
}

void GuideLine(SceneObject& frame, int row, const std::string& text) {
  engine::ui::Text* line = UiKit::Label(frame, "txtGuide" + std::to_string(row), text, UiKit::kBodySize - 4, UiKit::kInk);
  line->wrap = false;
  // Row 0 lies 190 below the frame's top and each further row 92 lower, so row 3 is at -466. Lines
  // are 70 high, which leaves 22 between them.
  UiKit::Place(line->GetObject(), {0.5f, 1}, {0, -190.0f - row * 92}).sizeDelta = {kGuideSize.x - 120, 70};
}

void BuildGuide(SceneObject& panel, RollMenuView& view) {
  // This fill is the root of the guide: the frame, its texts and its button hang below it, so
  // switching this one object shows or hides them together.
  view.imgGuidePanel = UiKit::Fill(panel, "imgGuidePanel", {0.06f, 0.04f, 0.03f, 1});
  SceneObject& frame = UiKit::Panel(view.imgGuidePanel->GetObject(), "rectGuideFrame", kGuideSize)->GetObject();
  view.rectGuideFrame = frame.GetComponent<engine::ui::RectTransform>();
  engine::ui::Text* title = UiKit::Label(frame, "txtGuideTitle", "HOW TO PLAY", UiKit::kTitleSize, UiKit::kInk);
  title->bold = true;
  UiKit::Place(title->GetObject(), {0.5f, 1}, {0, -60}).sizeDelta = {kGuideSize.x - 200, 90};
  const std::string price = FormatN0(RollMenuController::ROLL_PRICE);
  const std::string pair = FormatN0(PlayerController::REWARD_NORMAL_ROLL_COIN);
  GuideLine(frame, 0, "EACH ROLL COSTS " + price + " COINS");
  GuideLine(frame, 1, "A PAIR PAYS " + pair + " COINS");
  // The pair's prize is part of the total, hence the sum; the line for three 7s adds it in the
  // same way.
  GuideLine(frame, 2,
            "THREE OF A KIND PAY " +
                FormatN0(PlayerController::REWARD_NORMAL_ROLL_COIN + PlayerController::REWARD_ALMOST_JACKPOT) +
                " COINS IN ALL");
  GuideLine(frame, 3,
            "THREE 7s PAY " + FormatN0(PlayerController::REWARD_NORMAL_ROLL_COIN + PlayerController::REWARD_JACKPOT) +
                " COINS IN ALL");
  view.btnClose = UiKit::SpriteButton(frame, "btnClose", "txtClose", "GOT IT", {360, 120}, UiKit::ButtonStyle::Primary);
  UiKit::Place(view.btnClose->GetObject(), {0.5f, 0}, {0, 50});
}
}  // namespace

RollMenuController* BuildRollMenu(SceneObject& panel) {
  engine::Scene& scene = panel.GetScene();
  auto* view = panel.AddComponent<RollMenuView>();
  MenuKit::Heading(panel, "txtHeading", "LUCKY ROLL", 620);
  view->btnBack = UiKit::IconButton(panel, "btnBack", "Icons/Back", 120);
  UiKit::Place(view->btnBack->GetObject(), {0, 1}, {46, -44});
  BuildCoins(panel, *view);
  // Pushed in rising order, so that numberSprite[n] is the picture of the number n.
  for (int n = 0; n < RollMenuView::kNumberCount; ++n)
    view->numberSprite.push_back(UiKit::Sprite(scene.GetContext(), "Sprites/Roll/Number" + std::to_string(n)));
  BuildMachine(panel, *view);
  BuildGuide(panel, *view);
  view->winParticle = BuildCameraParticles(scene, "rollWinParticle", true);
  return panel.AddComponent<RollMenuController>();
}
