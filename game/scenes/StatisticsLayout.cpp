/*
 * Builds the statistics panel once and leaves its changing parts to be written later through
 * StatisticsView. BuildStatistics makes the card and passes it with the view to ColorColumn,
 * CoinColumn and LastThrows, which create the widgets and store pointers to those that change:
 * texts, share bars and pictures. The view's vectors are filled by push_back, so the order of
 * creation is the index by which a widget is found. Positions on the card count from its top-left
 * corner with y negative downwards, except the coin values, which hang from its right edge.
 */
#include "game/scenes/StatisticsLayout.h"

#include <string>

#include "game/core/ColorType.h"
#include "game/play/StatisticsController.h"
#include "game/play/StatisticsView.h"
#include "game/play/ThrowStatistics.h"
#include "game/scenes/MenuKit.h"
#include "game/scenes/UiKit.h"

namespace {
using engine::SceneObject;
using engine::Vec2;
using engine::render::TextAnchor;

// UI units. The card fits the 1440 units of a 4:3 screen under the 150-unit heading.
constexpr Vec2 kCardSize{1380, 830};
// The card's centre lies this far below the panel's. On a panel 1080 units high its top is then
// 540 + 83 - 415 = 208 units down and 42 units stay free under it.
constexpr float kCardY = -83;
constexpr float kLeft = 50;     // the colours' column, from the card's left
constexpr float kRight = 740;   // the coins' column
constexpr float kInset = 50;    // from the card's right
constexpr float kColorRowTop = -190;
constexpr float kColorPitch = 70;
constexpr float kToken = 60;
constexpr float kBarX = kLeft + 80;  // right of the token
constexpr float kBarHeight = 28;
constexpr float kCoinRowTop = -160;
constexpr float kCoinPitch = 58;
constexpr float kThrowsTop = -610;
constexpr float kDieSquare = 25;
constexpr float kDiePitch = 29;
constexpr engine::Color kTrack{0.25f, 0.15f, 0.08f, 0.18f};
constexpr engine::Color kMarker{0.25f, 0.15f, 0.08f, 0.7f};

// A label whose top-left corner stands at (x, y) from the card's top-left.
engine::ui::Text* At(SceneObject& card, const std::string& name, const std::string& text, Vec2 at, Vec2 size,
                     float fontSize, engine::Color color = UiKit::kInk, TextAnchor alignment = TextAnchor::MiddleLeft) {
  engine::ui::Text* label = UiKit::Label(card, name, text, fontSize, color, alignment);
  // Label leaves the text stretched over the card with a zero sizeDelta. Once Place has pinned it
  // to one point, sizeDelta is its actual size, so without this assignment the label would have no
  // area.
  UiKit::Place(label->GetObject(), {0, 1}, at).sizeDelta = size;
  return label;
}

engine::ui::Text* Title(SceneObject& card, const std::string& name, const std::string& text, float x, float y) {
  engine::ui::Text* title = At(card, name, text, {x, y}, {600, 64}, UiKit::kBodySize);
  title->bold = true;
  title->wrap = false;
  return title;
}

// A filled rectangle from (x, y) of `parent`'s top-left, of `size`.
engine::ui::Image* Block(SceneObject& parent, const std::string& name, engine::Color color, Vec2 at, Vec2 size) {
  engine::ui::Image* block = UiKit::Fill(parent, name, color);
  block->raycastTarget = false;
  UiKit::Place(block->GetObject(), {0, 1}, at).sizeDelta = size;
  return block;
}

// Adds one colour's token, share bar and count, and appends one entry to each of the view's three
// colour lists. The lists follow the order of the calls while the row's height follows the
// colour's number, so the two agree only if kAllColors is in number order.
void ColorRow(SceneObject& card, StatisticsView& view, ColorType color) {
  const std::string index = std::to_string(int(color));
  const float y = kColorRowTop - int(color) * kColorPitch;
  engine::ui::Image* token = MenuKit::Picture(card, "imgColor" + index, "Sprites/UI/ButtonDisabled", {kToken, kToken});
  UiKit::Place(token->GetObject(), {0, 1}, {kLeft, y});
  view.imgColor.push_back(token);
  // Centres the 28-unit bar on the 60-unit token: it starts (60 - 28) / 2 = 16 units lower.
  const float barY = y - (kToken - kBarHeight) / 2;
  SceneObject& track =
      Block(card, "shareTrack" + index, kTrack, {kBarX, barY}, {StatisticsView::kShareBarWidth, kBarHeight})
          ->GetObject();
  // The bar starts with no width. It is a child of the track, pinned by its top-left corner, so a
  // larger sizeDelta.x makes it grow to the right from the track's left end.
  view.rectShareBar.push_back(
      Block(track, "rectShareBar" + index, UiKit::kInk, {0, 0}, {0, kBarHeight})->GetRectTransform());
  // The mark is centred on half the track and sticks out 6 units above and below it. The caption
  // calls it a sixth, so a full track has to stand for a third; a bar scaled otherwise would
  // contradict the mark.
  Block(track, "shareSixth" + index, kMarker, {StatisticsView::kShareBarWidth / 2 - 2, 6}, {4, kBarHeight + 12});
  engine::ui::Text* count = At(card, "txtColorCount" + index, "0 (0.0%)", {kBarX + StatisticsView::kShareBarWidth + 16, y},
                               {kRight - 30 - (kBarX + StatisticsView::kShareBarWidth + 16), kToken}, UiKit::kSmallSize);
  count->wrap = false;
  view.txtColorCount.push_back(count);
}

void ColorColumn(SceneObject& card, StatisticsView& view) {
  Title(card, "txtDiceTitle", "THE DICE", kLeft, -36);
  view.txtThrows = At(card, "txtThrows", "0 THROWS, 0 DICE", {kLeft, -98}, {620, 44}, UiKit::kSmallSize, UiKit::kMuted);
  for (ColorType color : kAllColors) ColorRow(card, view, color);
  // The bottom of the sixth row: -190 - 5 * 70 - 60 = -600. The verdict starts at -656 and ends at
  // -800, 30 units above the card's lower edge, so a further colour would not fit without a
  // smaller pitch.
  const float below = kColorRowTop - 5 * kColorPitch - kToken;
  At(card, "txtSixth", "THE MARK: A FAIR SIXTH (16.7%)", {kLeft, below - 6}, {620, 40}, UiKit::kSmallSize - 8,
     UiKit::kMuted);
  // Up to three lines: the unusual verdict is the longest.
  view.txtVerdict = At(card, "txtVerdict", "", {kLeft, below - 56}, {620, 144}, UiKit::kSmallSize);
  view.txtVerdict->bold = true;
}

// Adds a caption and its value on one line and returns only the value, since the caption never
// changes here. Row 5, the last one used, starts at -160 - 5 * 58 = -450 and ends at -508, above
// the title of the last throws at -534.
engine::ui::Text* CoinRow(SceneObject& card, const std::string& name, const std::string& caption, int row) {
  const float y = kCoinRowTop - row * kCoinPitch;
  At(card, name + "Label", caption, {kRight, y}, {360, kCoinPitch}, UiKit::kSmallSize)->wrap = false;
  engine::ui::Text* value = UiKit::Label(card, name, "0", UiKit::kSmallSize, UiKit::kInk, TextAnchor::MiddleRight);
  value->bold = true;
  value->wrap = false;
  // Pinned by its right edge, so the digits line up on the right whatever their number. The width
  // of 1380 - 740 - 50 - 360 = 230 units starts exactly where the caption's 360 end.
  UiKit::Place(value->GetObject(), {1, 1}, {-kInset, y}).sizeDelta = {kCardSize.x - kRight - kInset - 360, kCoinPitch};
  return value;
}

void CoinColumn(SceneObject& card, StatisticsView& view) {
  Title(card, "txtCoinsTitle", "THE COINS", kRight, -36);
  At(card, "txtExpectation", "EXPECTED: -7.87% OF THE STAKES", {kRight, -98}, {590, 44}, UiKit::kSmallSize - 6,
     UiKit::kMuted);
  view.txtStaked = CoinRow(card, "txtStaked", "STAKED", 0);
  view.txtWon = CoinRow(card, "txtWon", "WON", 1);
  view.txtLost = CoinRow(card, "txtLost", "LOST", 2);
  view.txtNet = CoinRow(card, "txtNet", "NET", 3);
  view.txtExpectedNet = CoinRow(card, "txtExpectedNet", "EXPECTED NET", 4);
  view.txtBiggestWin = CoinRow(card, "txtBiggestWin", "BIGGEST WIN", 5);
}

void LastThrows(SceneObject& card, StatisticsView& view) {
  Title(card, "txtLastTitle", "THE LAST 20 THROWS", kRight, kThrowsTop + 76);
  for (std::size_t t = 0; t < ThrowStatistics::kLastThrows; ++t)
    for (int d = 0; d < ThrowStatistics::kDice; ++d) {
      // One column for each throw and one row for each die, stored throw by throw. With three dice
      // to a throw, die 1 of throw 2 is slot 2 * 3 + 1 = 7; code that fills imgLastThrow has to
      // use the same formula, with the oldest throw at t = 0 to match the captions.
      const std::size_t slot = t * ThrowStatistics::kDice + std::size_t(d);
      engine::ui::Image* die = MenuKit::Picture(card, "imgLastThrow" + std::to_string(slot), "Sprites/UI/ButtonDisabled",
                                                {kDieSquare, kDieSquare});
      UiKit::Place(die->GetObject(), {0, 1}, {kRight + float(t) * kDiePitch, kThrowsTop - d * kDiePitch});
      view.imgLastThrow.push_back(die);
    }
  const float captionY = kThrowsTop - ThrowStatistics::kDice * kDiePitch - 8;
  At(card, "txtOldest", "OLDEST", {kRight, captionY}, {200, 40}, UiKit::kSmallSize - 8, UiKit::kMuted);
  // The caption's right edge meets that of the twentieth die: 740 + 20 * 29 - 4 = 1316, where 4 is
  // the gap between dice. The 20 is written out here and in the title, so both must follow a
  // change of kLastThrows.
  engine::ui::Text* newest = At(card, "txtNewest", "NEWEST", {kRight + 20 * kDiePitch - 200 - 4, captionY}, {200, 40},
                                UiKit::kSmallSize - 8, UiKit::kMuted, TextAnchor::MiddleRight);
  newest->wrap = false;
}
}  // namespace

StatisticsController* BuildStatistics(SceneObject& panel) {
  auto* view = panel.AddComponent<StatisticsView>();
  MenuKit::Heading(panel, "txtHeading", "STATISTICS", 700);
  view->btnBack = UiKit::IconButton(panel, "btnBack", "Icons/Back", 120);
  UiKit::Place(view->btnBack->GetObject(), {0, 1}, {46, -44});

  SceneObject& card = UiKit::Panel(panel, "statisticsCard", kCardSize)->GetObject();
  UiKit::Place(card, {0.5f, 0.5f}, {0, kCardY});
  Block(card, "columnRule", kTrack, {kRight - 30, -40}, {3, kCardSize.y - 80});
  ColorColumn(card, *view);
  CoinColumn(card, *view);
  LastThrows(card, *view);
  // Added last, when the view's widgets already exist.
  return panel.AddComponent<StatisticsController>();
}
