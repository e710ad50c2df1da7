// Every screen of the screen table, a turn's screens and the message box, headless through the real
// layouts at each landscape shape from 4:3 to 21:9: the shown controls lie on the screen and do not
// overlap, and every shown label's text fits its box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "LayoutFit.h"
#include "MenuSteps.h"
#include "TableSteps.h"
#include "TurnSteps.h"
#include "engine/ads/BuiltInAdsProvider.h"
#include "engine/render/Camera.h"
#include "game/core/GameManager.h"
#include "game/core/ScreenTable.h"
#include "game/core/UIManager.h"
#include "game/scenes/BoardScene.h"

namespace {

struct Shape {
  int width, height;
};
// The ratios run from 1.33 (1024 by 768) through 1.78 and 2.17 to 2.37 (2560 by 1080). Two sizes
// share 16:9, so that shape is checked at two resolutions. Both tests below run once for each
// entry.
constexpr Shape kShapes[] = {{1024, 768}, {1280, 720}, {1920, 1080}, {2340, 1080}, {2560, 1080}};

// The turn's screens are entered by playing a turn; every other one straight from the main menu.
bool EnteredByPlaying(GameState state) {
  // The menu test skips these three states, because a turn has to be played to reach them; the
  // turn test checks them on its way.
  return state == GameState::InGame || state == GameState::Pause || state == GameState::GameOver;
}

class LayoutFitTest : public ::testing::TestWithParam<Shape> {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so without fonts the test stops
    // here and no label is measured.
    ASSERT_TRUE(fit.HasFonts()) << "DejaVu Sans is needed (fonts-dejavu-core)";
    HarnessOptions options = TurnOptions();
    options.width = GetParam().width;
    options.height = GetParam().height;
    game = std::make_unique<GameHarness>(options);
    game->Step(1.5);
  }

  // ADD_FAILURE does not stop the test, so one run reports each fault of a screen and goes on to
  // the next screen.
  void Check(const std::string& where) {
    for (const std::string& fault : fit.Faults(game->Context(), where)) ADD_FAILURE() << fault;
  }

  // Leaves the shown screen for `state` as its buttons do, and lets the change finish.
  void Enter(GameState state) {
    // The screen to leave is read from the game and not passed in, so the same helper serves the
    // way into a screen and the way back to the main menu.
    GameState from = GameManager::instance()->currentState();
    auto* controller = UIManager::instance()->GetContoller<BasicController>(from);
    ASSERT_NE(controller, nullptr) << GameStateName(from);
    controller->ShowNextState(state);
    game->Step(1.2);
    ASSERT_EQ(GameManager::instance()->currentState(), state) << GameStateName(state);
  }

  // The name must match exactly one object. With none the test is marked failed and a default Rect
  // is returned, so the caller can carry on without a null pointer.
  engine::Rect Bounds(const std::string& name) {
    auto found = engine::automation::FindByName(game->Context(), name);
    EXPECT_EQ(found.size(), 1u) << name;
    return found.empty() ? engine::Rect{} : found.front()->GetComponent<engine::ui::RectTransform>()->ScreenBounds();
  }

  // The screen rectangle the board's rail encloses, through the real camera.
  engine::Rect BoardOnScreen() {
    const BoardLayout board;
    engine::render::Camera* camera = engine::render::Camera::Main(game->Context());
    // The start values lie far outside any screen, so the first projected corner replaces both of
    // them. The result is the box around the four projected corners at rail height, which covers
    // the whole slanted outline seen in perspective.
    engine::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (float x : {-board.boardWidth / 2, board.boardWidth / 2})
      for (float z : {-board.boardDepth / 2, board.boardDepth / 2}) {
        engine::Vec3 p = camera->WorldToScreenPoint({x, board.railHeight, z});
        lo = glm::min(lo, engine::Vec2(p.x, p.y));
        hi = glm::max(hi, engine::Vec2(p.x, p.y));
      }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }

  static bool Apart(const engine::Rect& a, const engine::Rect& b) {
    // Touching edges count as apart: a box from 0 to 10 and one starting at 10 do not overlap.
    return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
  }

  LayoutFit fit;
  // Null until SetUp has passed the font check.
  std::unique_ptr<GameHarness> game;
};

TEST_P(LayoutFitTest, EveryMenuScreenFits) {
  Check("MainMenu");
  // The side captions stand on the half-open curtains, clear of their gold edges.
  const float trim = 26 * float(GetParam().height) / 1080;  // UI units, in pixels
  const float left = Bounds("leftRectCover").x + Bounds("leftRectCover").width - trim;
  const float right = Bounds("rightRectCover").x + trim;
  for (const char* caption : {"StoreCaption", "btnDailyRewardCaption", "btnLeaderBoardCaption", "btnPropertyCaption",
                              "SettingsCaption", "btnRateCaption", "btnMoreGamesCaption", "btnFacebookCaption"}) {
    engine::Rect r = Bounds(caption);
    // A caption passes when it ends before the left curtain's trim or starts after the right
    // one's. One that reaches into the opening from either side meets neither condition.
    EXPECT_TRUE(r.x + r.width <= left || r.x >= right) << caption << " crosses the curtain's edge";
  }
  // Each round ends on the main menu, because the next Enter starts from whatever screen is shown.
  for (const ScreenRow& row : ScreenTable()) {
    if (EnteredByPlaying(row.state) || row.state == GameState::MainMenu) continue;
    Enter(row.state);
    Check(std::string(GameStateName(row.state)));
    Enter(GameState::MainMenu);
  }
}

TEST_P(LayoutFitTest, TheTurnsScreensAndTheMessageBoxFit) {
  OpenBoardSelection(*game);
  game->Step(1);
  Check("LevelMenu");
  // The purchase is refused, which brings up the message box over the board cards. It has to be
  // answered before the test can go on to choose a board.
  game->Ok({{"cmd", "click"}, {"name", "marketView2/btnBuy"}});
  game->Step(1);
  ASSERT_EQ(Popup(*game)["shown"], true);
  Check("LevelMenu with a refusal");
  EXPECT_LT(Bounds("rectPopupPanel").height, Bounds("Popup").height * 0.6f) << "a short message gets a short box";
  Answer(*game, "okButton");

  Go(*game, "marketView0/btnSelect");
  game->Step(1);
  Check("InGame, choosing a colour");
  TapColor(*game, "RED");
  game->Step(0.5);
  Check("InGame, the bet card");
  // The largest 32-bit signed value gives a text of 13 characters with its separators, a hard case
  // for the amount label. It also exceeds the player's balance, so confirming it leads to the
  // refusal checked next.
  TypeAmount(*game, "2147483647");
  game->Step(0.5);
  EXPECT_EQ(TextOf(*game, "txtAmount"), "2,147,483,647");
  Check("InGame, the bet card with the largest stake");
  ConfirmStake(*game);
  game->Step(1);
  ASSERT_EQ(Popup(*game)["shown"], true) << "more than the player has";
  Check("InGame with a refusal");
  Answer(*game, "okButton");

  TypeAmount(*game, "100");
  ConfirmStake(*game);
  game->Step(1);
  ASSERT_EQ(game->State()["inGameState"], "PULLTRIGGER");
  Check("InGame, ready to pull");
  // The board is measured in the same state as the throw controls, so both rectangles belong to
  // one camera view.
  const engine::Rect board = BoardOnScreen();
  for (const char* control : kThrowControls)
    EXPECT_TRUE(Apart(Bounds(control), board)) << control << " lies on the board";
  Go(*game, "Pause");
  auto& ads = *engine::ads::BuiltInAdsProvider::Of(game->Context());
  // The wait is taken from the provider's own countdown plus a margin of 0.2 seconds, so the close
  // button is pressed only after the countdown has run out.
  game->Step(ads.countdownSeconds + 0.2);
  Check("Pause, with its advertisement");
  game->Ok({{"cmd", "click"}, {"name", "btnCloseAd"}});
  game->Step(0.5);
  Check("Pause");
  Go(*game, "Resume");
  game->Step(0.5);

  Pull(*game, true);
  WaitForResult(*game);
  // The result of the throw comes before the change of state, so the test waits for each in turn,
  // then gives the new screen 1.5 seconds before measuring it.
  StepUntil(*game, [](const GameHarness::Json& s) { return s["gameState"] == "GameOver"; });
  game->Step(1.5);
  Check("GameOver, the dice and the bets");
  ClickWhenOpen(*game, "btnCloseButton");
  game->Step(1.5);
  Check("GameOver, the result card");
  // The card's buttons lie in the opening between the curtains.
  const float opening[2] = {Bounds("leftRectCover").x + Bounds("leftRectCover").width, Bounds("rightRectCover").x};
  // Lying on the screen is not enough for these buttons: each must also fit sideways between the
  // inner edges of the two curtains.
  for (const char* button : {"GameOverPanel/MainMenu", "GameOverPanel/Play", "GameOverPanel/Share"}) {
    engine::Rect r = Bounds(button);
    EXPECT_GE(r.x, opening[0]) << button;
    EXPECT_LE(r.x + r.width, opening[1]) << button;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, LayoutFitTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) {
                           // Names the instances after their size, such as 1024x768, so a failure
                           // tells its shape. The x keeps the name within the letters and digits
                           // that the test framework accepts.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
