/*
 * Lays out the how-to-play card from two constant tables, the colours and the steps. BuildTutorial
 * makes the heading, the back button and the card, then BuildBoardColumn fills the left 450 units
 * and BuildSteps the rest. The texts are fixed, so only the back button goes into the view. The
 * layout is computed by hand from the table values and nothing measures the text, so an edit to a
 * step may call for a new height.
 */
#include "game/scenes/TutorialLayout.h"

#include <string>

#include "game/menus/TutorialController.h"
#include "game/menus/TutorialView.h"
#include "game/scenes/MenuKit.h"
#include "game/scenes/UiKit.h"

namespace {
constexpr engine::Vec2 kCardSize{1380, 800};  // UI units: fits a 4:3 screen's 1440 wide
constexpr float kBoardColumn = 450;            // the colours' part of the card
constexpr float kSwatch = 112;
constexpr float kTextSize = 30;
constexpr float kStepGap = 8;

// `name` is both the word shown under the picture and part of the object names, such as swatchRED
// and txtRED, so rewording it renames the objects too.
struct Swatch {
  const char* sprite;
  const char* name;
};
constexpr Swatch kColours[] = {{"Sprites/Colors/Red", "RED"},   {"Sprites/Colors/Green", "GREEN"},
                               {"Sprites/Colors/White", "WHITE"}, {"Sprites/Colors/Blue", "BLUE"},
                               {"Sprites/Colors/Pink", "PINK"},  {"Sprites/Colors/Yellow", "YELLOW"}};

struct Step {
  float height;  // UI units: room for its lines
  const char* text;
};
constexpr Step kSteps[] = {
    {115, "TAP A COLOUR ON THE BOARD, TYPE YOUR STAKE IN COINS AND CONFIRM. TAP MORE COLOURS, OR THE SAME ONE "
          "AGAIN, TO STAKE ON SEVERAL."},
    {115, "DRAG THE PULL SLIDER, OR PRESS THE INSTANT BUTTON: THREE DICE WITH THE SIX COLOURS TUMBLE ONTO THE "
          "BOARD."},
    {180, "EACH DIE SHOWING YOUR COLOUR PAYS YOUR STAKE ONCE MORE, AND THE STAKE COMES BACK: ONE DIE PAYS 1 TO "
          "1, TWO DICE 2 TO 1, THREE DICE 3 TO 1. A COLOUR ON NO DIE LOSES ITS STAKE."},
    {145, "WINNINGS COME OUT OF THE BOARD'S POT AND LOST STAKES GO INTO IT. A STAKE CANNOT BE LARGER THAN THE "
          "POT; A POT THAT RUNS DRY IS REFILLED AT ONCE."},
    {115, "EVERY BOARD HAS A POT OF ITS OWN: UNLOCK BIGGER BOARDS WITH COINS, AND GROW THEIR POTS IN THE "
          "STORE."},
};

void BuildBoardColumn(engine::SceneObject& card) {
  engine::ui::Text* title = UiKit::Label(card, "txtBoardTitle", "THE BOARD", UiKit::kBodySize, UiKit::kInk);
  title->bold = true;
  UiKit::Place(title->GetObject(), {0, 1}, {0, -50}).sizeDelta = {kBoardColumn, 70};
  for (int i = 0; i < 6; ++i) {
    const Swatch& colour = kColours[i];
    // Two rows of three, with (x, y) the swatch's centre. For i = 4, PINK, x = 225 + 0 * 136 = 225
    // and y = -190 - 190 = -380; the top-left corner given to Place is then (169, -324).
    const float x = kBoardColumn / 2 + (i % 3 - 1) * 136.0f;
    const float y = -190 - (i / 3) * 190.0f;
    engine::ui::Image* swatch =
        MenuKit::Picture(card, std::string("swatch") + colour.name, colour.sprite, {kSwatch, kSwatch});
    UiKit::Place(swatch->GetObject(), {0, 1}, {x - kSwatch / 2, y + kSwatch / 2});
    engine::ui::Text* name =
        UiKit::Label(swatch->GetObject(), std::string("txt") + colour.name, colour.name, 28, UiKit::kInk);
    name->bold = true;
    name->wrap = false;
    // Place pins the label by its bottom edge, 44 units under the swatch, and with a height of 40
    // its top stays 4 units clear of the picture. Its width equals the column pitch, so
    // neighbouring names meet but don't overlap.
    UiKit::Place(name->GetObject(), {0.5f, 0}, {0, -44}).sizeDelta = {136, 40};
  }
  engine::ui::Text* note = UiKit::Label(card, "txtBoardNote", "EACH COLOUR HAS ITS OWN SIGN, ON THE BOARD AND ON THE DICE.",
                                        kTextSize - 3, UiKit::kMuted);
  UiKit::Place(note->GetObject(), {0, 0}, {40, 60}).sizeDelta = {kBoardColumn - 60, 120};
}

void BuildSteps(engine::SceneObject& card) {
  const float width = kCardSize.x - kBoardColumn - 80;
  // The top of the current step. With the heights in the table the steps start at -26, -149, -272,
  // -460 and -613, and the last ends at -728, 72 units above the card's lower edge; that is the
  // room left for longer texts.
  float y = -26;
  for (int i = 0; i < int(std::size(kSteps)); ++i) {
    const Step& s = kSteps[i];
    const std::string n = std::to_string(i + 1);
    engine::ui::Text* number = UiKit::Label(card, "txtStepNumber" + n, n, UiKit::kBodySize, UiKit::kGold);
    number->bold = true;
    // The outline in ink sets the gold digit off from the card.
    number->outlineWidth = 2;
    number->outlineColor = UiKit::kInk;
    UiKit::Place(number->GetObject(), {0, 1}, {kBoardColumn, y}).sizeDelta = {60, s.height};
    engine::ui::Text* step =
        UiKit::Label(card, "txtStep" + n, s.text, kTextSize, UiKit::kInk, engine::render::TextAnchor::MiddleLeft);
    // The text has the same top and height as its number, so the two stay centred on each other.
    // It is 850 - 70 = 780 units wide and ends 80 units before the card's right edge.
    UiKit::Place(step->GetObject(), {0, 1}, {kBoardColumn + 70, y}).sizeDelta = {width - 70, s.height};
    y -= s.height + kStepGap;
  }
}
}  // namespace

TutorialController* BuildTutorial(engine::SceneObject& panel) {
  auto* view = panel.AddComponent<TutorialView>();
  MenuKit::Heading(panel, "txtHeading", "HOW TO PLAY", 760);
  view->btnMainMenu = UiKit::IconButton(panel, TutorialView::BUTTON_MAINMENU, "Icons/Back", 120);
  UiKit::Place(view->btnMainMenu->GetObject(), {0, 1}, {46, -44});
  engine::SceneObject& card = UiKit::Panel(panel, "tutorialCard", kCardSize)->GetObject();
  UiKit::Place(card, {0.5f, 0.5f}, {0, -85});
  BuildBoardColumn(card);
  BuildSteps(card);
  return panel.AddComponent<TutorialController>();
}
