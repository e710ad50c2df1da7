/*
 * Builds the playing screen's controls on a panel and stores the ones that change in InGameView.
 * BuildInGame runs one builder per group, and their order matters: objects made later are drawn
 * over earlier ones, so the board's hints lie lowest and the flying coins on top, and the coin
 * flight and the slider's binding use view fields that earlier builders have set. Parts needed
 * only at certain moments, such as the pull controls, the stake card and the tap hand, start
 * inactive. The controller is added once the view is filled.
 */
#include "game/scenes/InGameLayout.h"

#include <string>
#include <tuple>

#include "game/core/GameState.h"
#include "game/core/NumberFormat.h"
#include "game/core/UIHelper.h"
#include "game/economy/PlayerController.h"
#include "game/play/CoinFlight.h"
#include "game/play/InGameController.h"
#include "game/play/InGameView.h"
#include "game/scenes/BoardScene.h"
#include "game/scenes/CanvasLayout.h"
#include "game/scenes/MenuKit.h"
#include "game/scenes/UiKit.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIObject.h"

namespace {
using engine::SceneObject;
using engine::Vec2;
using Style = UiKit::ButtonStyle;

// Also the gap between the back and next buttons, which have their own offsets and do not follow a
// change made here.
constexpr float kMargin = 36;            // UI units from the screen's edges
constexpr Vec2 kBadge{420, 116};         // the coins and the pot at the top, apart at 4:3
constexpr float kTapHand = 110;          // UI units: short enough to stay off the row below's names
constexpr float kIconDiameter = 124;
constexpr Vec2 kPullSlider{380, 56};
// The board stands on the same 200 UI units above the screen's bottom at every width (the camera
// keeps the height): the pull controls share that strip, clear of the board's rim.
constexpr float kSliderCentre = 62;      // UI units above the screen's bottom
constexpr float kPullButtonBottom = 70;  // UI units above the screen's bottom, the captions below
// The shuffle button's icon reaches 478 units from the right edge, so the slider ends 82 units
// before it.
constexpr float kSliderRight = 560;      // UI units from the screen's right edge, left of the buttons
constexpr Vec2 kCard{780, 560};          // the enter-amount panel
// Shrinks the card as a whole, to 624 by 448 on the screen, while the positions inside it are
// still given for 780 by 560.
constexpr float kCardScale = 0.8f;
constexpr Vec2 kCardButton{210, 100};
constexpr const char* kPlateSprite = "Sprites/UI/SliderTrack";  // a dark bar with a gold rim
constexpr float kPlateWidth = 200;
constexpr int kFlyingCoins = 12;
constexpr float kFlyingCoinSize = 64;

// A bold line that does not wrap, so `size` has to hold the whole text. The defaults suit small
// captions; amounts pass their own size and colour.
engine::ui::Text* Caption(SceneObject& parent, const std::string& name, const std::string& text, Vec2 anchor,
                          Vec2 position, Vec2 size, float fontSize = UiKit::kSmallSize,
                          engine::Color color = UiKit::kMuted) {
  engine::ui::Text* label = UiKit::Label(parent, name, text, fontSize, color);
  label->bold = true;
  label->wrap = false;
  UiKit::Place(label->GetObject(), anchor, position).sizeDelta = size;
  return label;
}

// Places a button by its centre, measured from the parent's centre. The label becomes a child
// named "txt" followed by the button's name.
engine::ui::Button* Button(SceneObject& parent, const std::string& name, const std::string& label, Vec2 size,
                           Vec2 position, Style style = Style::Wood) {
  engine::ui::Button* button = UiKit::SpriteButton(parent, name, "txt" + name, label, size, style);
  UiKit::Place(button->GetObject(), {0.5f, 0.5f}, position);
  return button;
}

void BuildTopBar(SceneObject& panel, InGameView& view) {
  SceneObject& coins = UiKit::Panel(panel, "rectCoins", kBadge, UiKit::PanelStyle::Felt)->GetObject();
  UiKit::Place(coins, {0, 1}, {kMargin, -kMargin});
  // BuildCoinFlight reads this field, so the top bar has to be built before it.
  view.txtCoins = MenuKit::CoinAmount(coins, "txtCoins", UiKit::kBodySize, UiKit::kGold, kBadge.x - 90);

  SceneObject& pot = UiKit::Panel(panel, "rectPot", kBadge, UiKit::PanelStyle::Felt)->GetObject();
  UiKit::Place(pot, {0.5f, 1}, {0, -kMargin});
  Caption(pot, "txtPotCaption", "POT", {0, 0.5f}, {44, 2}, {110, 60}, UiKit::kSmallSize, UiKit::kCream);
  engine::ui::Text* money = Caption(pot, "txtPotMoney", "", {0.5f, 0.5f}, {50, 2}, {kBadge.x - 170, 70},
                                    UiKit::kBodySize, UiKit::kGold);
  money->alignment = engine::render::TextAnchor::MiddleCenter;
  view.txtPotMoney = money;
  engine::ui::Image* unlimited = MenuKit::Picture(pot, "imgUnlimited", "Icons/Unlimited", {96, 96});
  // The symbol sits where the pot's amount is drawn, so only one of the two should show at a time;
  // it starts hidden.
  unlimited->color = UiKit::kGold;
  UiKit::Place(unlimited->GetObject(), {0.5f, 0.5f}, {50, 0});
  unlimited->GetObject().SetActive(false);
  view.imgUnlimited = unlimited;

  engine::ui::Button* pause = UiKit::IconButton(panel, InGameView::BUTTON_PAUSE, "Icons/Pause", kIconDiameter);
  UiKit::Place(pause->GetObject(), {1, 1}, {-kMargin, -kMargin});
  view.btnPause = pause;
}

// The pull slider over shuffle and instant, at the bottom right; all hidden until a pull is due.
void BuildPullControls(SceneObject& panel, InGameView& view) {
  engine::ui::Slider* slider = UiKit::Slider(panel, "pullSlider", kPullSlider);
  // The anchor is the screen's bottom edge and the position that of the slider's lower edge: 62 -
  // 28 puts it at 34 and the bar's centre at 62.
  UiKit::Place(slider->GetObject(), {1, 0}, {-kSliderRight, kSliderCentre - kPullSlider.y / 2});
  // The caption is the slider's child, so it is shown and hidden along with it.
  Caption(slider->GetObject(), "txtPull", "PULL TO THROW", {0.5f, 1}, {0, 80}, {kPullSlider.x, 60},
          UiKit::kSmallSize + 4, UiKit::kCream);
  slider->GetObject().SetActive(false);
  view.pullSlider = slider;
  // Each row names the view field to fill through a member pointer, so both buttons are set up by
  // the same lines and a new one needs only a row.
  const struct {
    engine::ui::Button* InGameView::*field;
    const char* name;
    const char* icon;
    const char* caption;
    float x;
  } buttons[] = {{&InGameView::btnShuffle, "btnShuffle", "Icons/Shuffle", "SHUFFLE", -kMargin - 380},
                 {&InGameView::btnInstant, "btnInstant", "Icons/Instant", "INSTANT", -kMargin - 110}};
  for (const auto& b : buttons) {
    engine::ui::Button* button = MenuKit::CaptionedIcon(panel, b.name, b.icon, b.caption, kIconDiameter, true);
    // With the pivot at the middle of the lower edge, b.x is the distance to the button's centre
    // line and not to its right side.
    UiKit::Place(button->GetObject(), {1, 0}, {b.x, kPullButtonBottom}).pivot = {0.5f, 0};
    button->GetObject().SetActive(false);
    view.*b.field = button;
  }
}

// Back and next stay hidden: every state that touches them hides them.
void BuildStepButtons(SceneObject& panel, InGameView& view) {
  // Next starts 160 units after back: the icon's 124 and a gap of 36. The first tuple is written
  // out so that the compiler can deduce the list's type from it.
  for (auto [field, name, icon, x] : {std::tuple{&InGameView::btnBack, "btnBack", "Icons/Back", 0.0f},
                                      {&InGameView::btnNext, "btnNext", "Icons/Play", 160.0f}}) {
    engine::ui::Button* button = UiKit::IconButton(panel, name, icon, kIconDiameter);
    UiKit::Place(button->GetObject(), {0, 0}, {kMargin + x, kMargin});
    button->GetObject().SetActive(false);
    view.*field = button;
  }
}

void BuildWatchAds(SceneObject& panel, InGameView& view) {
  // The amount on the label is formatted from the reward constant, so the two cannot drift apart.
  engine::ui::Button* ads = UiKit::SpriteButton(panel, "btnWatchAds", "txtWatchAds",
                                                "+" + FormatN0(PlayerController::INGAME_REWARD_COIN), {400, 124},
                                                Style::Gold);
  UiKit::Place(ads->GetObject(), {0, 0.5f}, {kMargin + 20, 0}).pivot = {0, 0.5f};
  engine::ui::Image* icon = MenuKit::Picture(ads->GetObject(), "iconAd", "Icons/Ad", {64, 64});
  icon->color = UiKit::kInk;
  UiKit::Place(icon->GetObject(), {0, 0.5f}, {48, 4});
  // Moves the label right to clear the icon. The search finds the label because it is the button's
  // text; the icon is an image.
  ads->GetObject().GetComponentInChildren<engine::ui::Text>()->GetRectTransform()->SetAnchoredPosition({40, 4});
  view.btnWatchAds = ads;
}

// The first of two faces that fill the same card: stake, present bet and the buttons to change
// them. It is left active, so it is the one that shows when the card first opens.
void BuildBetFace(SceneObject& card, InGameView& view) {
  SceneObject* face = engine::ui::CreateUIObject(card.GetScene(), "rectBetAmountPanel", &card);
  UiKit::Stretch(*face);
  view.rectBetAmountPanel = face->GetComponent<engine::ui::RectTransform>();
  Caption(*face, "txtAmountCaption", "STAKE", {0.5f, 0.5f}, {-160, 115}, {300, 50});
  engine::ui::Text* amount = Caption(*face, "txtAmount", "0", {0.5f, 0.5f}, {-160, 55}, {340, 80},
                                     UiKit::kTitleSize + 4, UiKit::kInk);
  amount->alignment = engine::render::TextAnchor::MiddleCenter;
  view.txtAmount = amount;
  Caption(*face, "txtCurrentBetCaption", "ON THIS COLOUR", {0.5f, 0.5f}, {170, 115}, {340, 50});
  view.txtCurrentBet = Caption(*face, "txtCurrentBet", "0", {0.5f, 0.5f}, {170, 55}, {340, 80}, UiKit::kTitleSize - 4, UiKit::kInk);
  // Three buttons 210 wide at a pitch of 235 leave gaps of 25 and reach 340 to either side, within
  // the card's half width of 390.
  view.btnEnterAmount = Button(*face, "btnEnterAmount", "TYPE", kCardButton, {-235, -65});
  view.btnAllIn = Button(*face, "btnAllIn", "ALL IN", kCardButton, {0, -65}, Style::Gold);
  view.btnClear = Button(*face, "btnClear", "CLEAR", kCardButton, {235, -65});
  view.btnCancelBet = Button(*face, "btnCancelBet", "CANCEL BET", {380, 104}, {-160, -190});
  view.btnOK = Button(*face, "btnOK", "OK", {280, 104}, {200, -190}, Style::Primary);
}

// The second face, for typing a stake. It starts hidden and covers the same area as the bet face,
// so switching means turning one off and the other on.
void BuildTypingFace(SceneObject& card, InGameView& view) {
  SceneObject* face = engine::ui::CreateUIObject(card.GetScene(), "rectEnterAmountPanel", &card);
  UiKit::Stretch(*face);
  view.rectEnterAmountPanel = face->GetComponent<engine::ui::RectTransform>();
  Caption(*face, "txtTypeCaption", "TYPE YOUR STAKE", {0.5f, 0.5f}, {0, 110}, {600, 56});
  engine::ui::InputField* field = UiKit::InputField(*face, "inputAmount", InGameController::PLACEHOLDER, {560, 110});
  field->characterValidation = engine::ui::InputField::CharacterValidation::Integer;
  // Ten digits go up to 9,999,999,999, beyond a 32-bit int: this limits the length of the text,
  // not the value of the stake.
  field->characterLimit = 10;
  UiKit::Place(field->GetObject(), {0.5f, 0.5f}, {0, 20});
  view.inputAmount = field;
  view.btnDoneEnterAmount = Button(*face, "btnDoneEnterAmount", "DONE", {330, 104}, {0, -170}, Style::Primary);
  face->SetActive(false);
}

void BuildEnterAmount(SceneObject& panel, InGameView& view) {
  SceneObject& card = UiKit::Panel(panel, "rectEnterAmountMainPanel", kCard)->GetObject();
  // Over the back row and the lid, so that the stakes on the front row stay in view.
  UiKit::Place(card, {0.5f, 0.5f}, {0, 180});
  view.rectEnterAmountMainPanel = card.GetComponent<engine::ui::RectTransform>();
  card.GetTransform().SetLocalScale({kCardScale, kCardScale, 1});
  // At 420 wide the title runs from 180 to 600 across the card, between the colour picture, which
  // ends at 154, and the close button, which starts at 652.
  engine::ui::Text* title = Caption(card, "txtBetTitle", "PLACE YOUR BET", {0.5f, 1}, {0, -50}, {420, 80},
                                    UiKit::kTitleSize - 22, UiKit::kInk);
  title->alignment = engine::render::TextAnchor::MiddleCenter;
  engine::ui::Image* color = MenuKit::Picture(card, "imgColorBet", "Sprites/UI/ButtonDisabled", {104, 104});
  UiKit::Place(color->GetObject(), {0, 1}, {50, -36});
  view.imgColorBet = color;
  engine::ui::Button* close = UiKit::IconButton(card, "btnCancel", "Icons/Close", 92);
  UiKit::Place(close->GetObject(), {1, 1}, {-36, -36});
  view.btnCancel = close;
  BuildBetFace(card, view);
  BuildTypingFace(card, view);
  // Hides the whole card, whatever the state of its faces; showing it means activating the card
  // itself.
  card.SetActive(false);
}

void BuildHints(SceneObject& panel, InGameView& view) {
  // One plate and label for each of the board's six squares. They get no position here, only their
  // slot in the view's arrays.
  for (int i = 0; i < 6; ++i) {
    // A dark plate keeps the gold digits readable on every colour, the bright ones too.
    engine::ui::Image* plate = MenuKit::Picture(panel, "imgBoardCoinPlates" + std::to_string(i), kPlateSprite,
                                              {kPlateWidth, InGameView::kPlateHeight});
    // Lets taps pass through the plate and its label to whatever lies under them.
    plate->GetObject().AddComponent<engine::ui::CanvasGroup>()->blocksRaycasts = false;
    plate->GetObject().SetActive(false);
    view.imgBoardCoinPlates[std::size_t(i)] = plate;
    engine::ui::Text* label = UiKit::Label(plate->GetObject(), "txtBoardCoins" + std::to_string(i), "",
                                           UiKit::kBodySize + 4, UiKit::kGold, engine::render::TextAnchor::MiddleCenter);
    label->bold = true;
    label->wrap = false;
    label->outlineWidth = 2;
    label->outlineColor = UiKit::kInk;
    // The label is switched off separately from its plate, so both must be activated for an amount
    // to appear.
    label->GetObject().SetActive(false);
    view.txtBoardCoins[std::size_t(i)] = label;
  }
  // The fingertip at the top of the hand points at the colour: the hand hangs over the glyph and
  // the square's lower part, below the name printed across the square's top.
  engine::ui::Image* hand = MenuKit::Picture(panel, "tapIcon", "Icons/Hand", {kTapHand, kTapHand});
  // With this pivot the hand's position is that of the fingertip, 44 units from the picture's left
  // side and at its top.
  UiKit::Place(hand->GetObject(), {0.5f, 0.5f}, {0, 0}).pivot = {0.4f, 1};
  hand->GetObject().SetActive(false);
  view.tapIcon = hand->GetRectTransform();
}

// The coins that fly to the balance when a throw pays: over everything else of the screen.
void BuildCoinFlight(SceneObject& panel, InGameView& view) {
  auto* flight = panel.AddComponent<CoinFlight>();
  // The coins are made once, hidden, and handed over as a fixed set of twelve for the flight to
  // use.
  for (int i = 0; i < kFlyingCoins; ++i) {
    engine::ui::Image* coin = MenuKit::Picture(panel, "imgFlyingCoin" + std::to_string(i), "Icons/Coin",
                                               {kFlyingCoinSize, kFlyingCoinSize});
    UiKit::Place(coin->GetObject(), {0, 0}, {0, 0});
    coin->GetObject().SetActive(false);
    flight->coins.push_back(coin->GetRectTransform());
  }
  // The same label is both the counter and the place the coins fly to. It is dereferenced on the
  // next line, so it must not be null.
  flight->counter = view.txtCoins;
  flight->target = view.txtCoins->GetRectTransform();
  view.coinFlight = flight;
}
}  // namespace

InGameController* BuildInGame(SceneObject& panel) {
  auto* view = panel.AddComponent<InGameView>();
  BuildHints(panel, *view);
  BuildTopBar(panel, *view);
  BuildPullControls(panel, *view);
  BuildStepButtons(panel, *view);
  BuildWatchAds(panel, *view);
  BuildEnterAmount(panel, *view);
  BuildCoinFlight(panel, *view);
  auto* controller = panel.AddComponent<InGameController>();
  // Needs the slider that BuildPullControls stored, since the view's pointer is dereferenced here.
  BindPullSlider(panel.GetScene(), *view->pullSlider);
  return controller;
}
