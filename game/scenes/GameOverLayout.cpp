/*
 * Builds the result screen's objects on a given panel and keeps the references in GameOverView and
 * GameOverHistoryView. BuildGameOver adds the view, then the history face, the two outcome cards
 * with their buttons and the particles, and adds the controller last, when the references set here
 * are in place. The history face has to come before the play-again button, which is placed on its
 * felt. Texts that depend on a round start empty or with a placeholder, and neither face is
 * switched off here.
 */
#include "game/scenes/GameOverLayout.h"

#include <string>

#include "engine/ui/UIObject.h"
#include "game/core/ColorType.h"
#include "game/core/GameState.h"
#include "game/play/GameOverController.h"
#include "game/play/GameOverHistoryView.h"
#include "game/play/GameOverView.h"
#include "game/scenes/CanvasLayout.h"
#include "game/scenes/CameraParticles.h"
#include "game/scenes/MenuKit.h"
#include "game/scenes/ScaleToFit.h"
#include "game/scenes/UiKit.h"

namespace {
using engine::SceneObject;
using engine::Vec2;

constexpr Vec2 kHistorySize{1500, 960};  // UI units, centred on the screen
constexpr float kDieSize = 130;
constexpr int kDice = 3;
constexpr Vec2 kCellSize{700, 112};  // two columns of three rows
// Rows of 112 at this pitch leave 12 units between plates. The last row ends at -238, above the
// buttons' top edge at -290.
constexpr float kCellPitch = 124;
constexpr float kToken = 92;
constexpr float kHistoryButtonRow = -350;  // below the centre
constexpr float kButtonRow = -330;
constexpr Vec2 kButton{400, 120};
constexpr Vec2 kStatsButton{240, 100};  // in the history felt's top right corner
// The result card's three buttons fit the half-open curtains' opening (980 UI units).
constexpr Vec2 kCardButton{290, 120};
// Buttons 290 wide at this pitch leave gaps of 20 and take 910 units in all, within the opening's
// 980.
constexpr float kCardButtonPitch = 310;
constexpr Vec2 kOutcomeCard{800, 420};
constexpr float kCoin = 72;
constexpr engine::Color kPlate{0.07f, 0.05f, 0.04f, 0.9f};  // behind the computations' bright colours
constexpr engine::Color kWinInk{0.13f, 0.45f, 0.12f, 1};
constexpr engine::Color kLoseInk{0.62f, 0.10f, 0.08f, 1};

// A bold line hung from the parent's top edge, `y` being negative downwards. It does not wrap, so
// a caller has to give a width that holds the whole text.
engine::ui::Text* Heading(SceneObject& parent, const std::string& name, const std::string& text, float y,
                          float fontSize, engine::Color color, float width) {
  engine::ui::Text* label = UiKit::Label(parent, name, text, fontSize, color);
  label->bold = true;
  label->wrap = false;
  UiKit::Place(label->GetObject(), {0.5f, 1}, {0, y}).sizeDelta = {width, fontSize * 1.5f};
  return label;
}

// A colour's plate: its token at the left and, as the token's child, its computation beside it.
engine::ui::Image* BuildCell(SceneObject& panel, int colour) {
  // Even values go left and odd ones right, two to a row: colour 3 gives column 1 and row 1, and
  // so a centre at x 358 and y -58. The place depends on the colour's number, not on the order of
  // the calls.
  int column = colour % 2, row = colour / 2;
  engine::ui::Image* plate = UiKit::Fill(panel, "cell" + std::to_string(colour), kPlate);
  plate->raycastTarget = false;
  engine::Vec2 at{(column - 0.5f) * (kCellSize.x + 16), 66 - row * kCellPitch};
  UiKit::Place(plate->GetObject(), {0.5f, 0.5f}, at).sizeDelta = kCellSize;
  engine::ui::Image* token = MenuKit::Picture(plate->GetObject(), "imgColor" + std::to_string(colour),
                                              "Sprites/UI/ButtonDisabled", {kToken, kToken});
  UiKit::Place(token->GetObject(), {0, 0.5f}, {12, 0});
  engine::ui::Text* computation = UiKit::Label(token->GetObject(), "txtComputation", "0 x 0 = 0", UiKit::kSmallSize + 2,
                                               engine::Color::White(), engine::render::TextAnchor::MiddleLeft);
  computation->bold = true;
  computation->wrap = false;
  // Beside the token, growing to the right when a won line is drawn larger.
  auto& text = UiKit::Place(computation->GetObject(), {1, 0.5f}, {0, 0});
  // The anchor is the token's right edge and the pivot the text's left edge, so the position is
  // the gap of 18 between them, and scaling the text leaves its left end in place.
  text.pivot = {0, 0.5f};
  text.SetAnchoredPosition({18, 0});
  // The text starts at 12 + 92 + 18 = 122 and is 558 wide, so it ends 20 units before the plate's
  // right edge.
  text.sizeDelta = {kCellSize.x - kToken - 50, 80};
  // The token is returned, not the plate: the history view holds tokens, and the computation is
  // found as the token's child.
  return token;
}

GameOverHistoryView* BuildHistory(SceneObject& panel) {
  SceneObject* holder = engine::ui::CreateUIObject(panel.GetScene(), "gameOverHistoryView", &panel);
  UiKit::Stretch(*holder);
  auto* history = holder->AddComponent<GameOverHistoryView>();
  engine::ui::Image* felt = UiKit::Panel(*holder, "rectHistoryPanel", kHistorySize, UiKit::PanelStyle::Felt);
  UiKit::Place(felt->GetObject(), {0.5f, 0.5f}, {0, 0});
  // Everything on the felt is its child and scales with it, so the sizes below are those of the
  // unscaled 1500 by 960 panel.
  felt->GetObject().AddComponent<ScaleToFit>();
  history->rectHistoryPanel = felt->GetRectTransform();
  SceneObject& body = felt->GetObject();
  Heading(body, "txtDiceTitle", "THE DICE SHOWED", -30, UiKit::kTitleSize - 8, UiKit::kGold, kHistorySize.x - 160);
  for (int i = 0; i < kDice; ++i) {
    engine::ui::Image* die =
        MenuKit::Picture(body, "imgDrawnColor" + std::to_string(i), "Sprites/UI/ButtonDisabled", {kDieSize, kDieSize});
    // The (i - 1) centres the row for three dice only, at x -170, 0 and 170; another count needs
    // another offset.
    UiKit::Place(die->GetObject(), {0.5f, 1}, {(i - 1) * (kDieSize + 40), -125});
    history->imgDrawnColor.push_back(die);
  }
  Heading(body, "txtBetsTitle", "YOUR BETS", -265, UiKit::kBodySize, UiKit::kCream, kHistorySize.x - 160);
  for (ColorType colour : kAllColors) history->imgColor.push_back(BuildCell(body, int(colour)));
  history->btnCloseButton = UiKit::SpriteButton(body, "btnCloseButton", "txtCloseButton", "CONTINUE", kButton,
                                                UiKit::ButtonStyle::Primary);
  UiKit::Place(history->btnCloseButton->GetObject(), {0.5f, 0.5f}, {230, kHistoryButtonRow});
  history->btnStatistics =
      UiKit::SpriteButton(body, "btnStatistics", "txtStatistics", "STATS", kStatsButton, UiKit::ButtonStyle::Wood);
  UiKit::Place(history->btnStatistics->GetObject(), {1, 1}, {-72, -56});  // inside the felt's frame
  return history;
}

// Builds one outcome face and returns its rect. The win face also sets the view's flowerRect, and
// each face sets its own amount text, so the two calls do not overwrite each other.
engine::ui::RectTransform* BuildOutcome(SceneObject& panel, const std::string& name, bool win, GameOverView& view) {
  SceneObject* face = engine::ui::CreateUIObject(panel.GetScene(), name, &panel);
  UiKit::Place(*face, {0.5f, 0.5f}, {0, 60}).sizeDelta = kOutcomeCard;
  if (win) {
    // Made before the card so that it lies behind it; at 940 square it shows all round the 800 by
    // 420 card.
    engine::ui::Image* flower = MenuKit::Picture(*face, "flowerRect", "Sprites/Decor/Flower", {940, 940});
    UiKit::Place(flower->GetObject(), {0.5f, 0.5f}, {0, 0});
    view.flowerRect = flower->GetRectTransform();
  }
  // Everything on the card is centred: the outcome, its caption, the coin and the amount under it.
  SceneObject& card = UiKit::Panel(*face, name + "Card", kOutcomeCard)->GetObject();
  Heading(card, "txtOutcome", win ? "YOU WIN!" : "TOO BAD!", -40, UiKit::kTitleSize + 16, UiKit::kInk, 700);
  Heading(card, "txtOutcomeCaption", win ? "COINS WON" : "COINS LOST", -160, UiKit::kSmallSize, UiKit::kMuted, 700);
  engine::ui::Image* coin = MenuKit::Picture(card, name + "Coin", "Icons/Coin", {kCoin, kCoin});
  UiKit::Place(coin->GetObject(), {0.5f, 1}, {0, -220});
  // Left empty here; the view's reference is the way to fill it in.
  engine::ui::Text* amount = Heading(card, win ? "txtPrize" : "txtPrizeTaken", "", -296, UiKit::kTitleSize + 4,
                                     win ? kWinInk : kLoseInk, 700);
  (win ? view.txtPrize : view.txtPrizeTaken) = amount;
  return face->GetComponent<engine::ui::RectTransform>();
}

engine::ui::Button* AddButton(SceneObject& panel, const std::string& name, const char* label, float x,
                              UiKit::ButtonStyle style) {
  engine::ui::Button* button = UiKit::SpriteButton(panel, name, "txt" + name, label, kCardButton, style);
  UiKit::Place(button->GetObject(), {0.5f, 0.5f}, {x, kButtonRow});
  return button;
}

}  // namespace

GameOverController* BuildGameOver(SceneObject& panel) {
  engine::Scene& scene = panel.GetScene();
  auto* view = panel.AddComponent<GameOverView>();
  view->gameOverHistoryView = BuildHistory(panel);
  // On the felt beside CONTINUE, so that both shrink with it on a narrow screen.
  view->btnPlayAgain = UiKit::SpriteButton(view->gameOverHistoryView->rectHistoryPanel->GetObject(), "btnPlayAgain",
                                           "txtPlayAgain", "PLAY AGAIN", kButton, UiKit::ButtonStyle::Wood);
  UiKit::Place(view->btnPlayAgain->GetObject(), {0.5f, 0.5f}, {-230, kHistoryButtonRow});
  view->rectYouWinPanel = BuildOutcome(panel, "rectYouWinPanel", true, *view);
  view->rectYouLosePanel = BuildOutcome(panel, "rectYouLosePanel", false, *view);
  // The object names come from the view's constants and not from the labels: the SHARE button goes
  // by BUTTON_STORE.
  view->btnMainMenu = AddButton(panel, GameOverView::BUTTON_MAINMENU, "MAIN MENU", -kCardButtonPitch, UiKit::ButtonStyle::Wood);
  view->btnPlay = AddButton(panel, GameOverView::BUTTON_PLAY, "PLAY", 0, UiKit::ButtonStyle::Primary);
  view->btnShare = AddButton(panel, GameOverView::BUTTON_STORE, "SHARE", kCardButtonPitch, UiKit::ButtonStyle::Wood);
  // The particles are built in the scene, not under the panel, so the view's references are this
  // screen's only hold on them.
  view->winParticle = BuildCameraParticles(scene, "winParticle", true);
  view->losePartcle = BuildCameraParticles(scene, "losePartcle", false);
  return panel.AddComponent<GameOverController>();
}
