// The turn screen in a real window at 1920 x 1080 and at a phone's 2340 x 1080: a turn with chips
// on two colours and the enter-amount panel open, and the unreadable-dice popup, written as
// screenshots (build/screenshots/turn-<width>.png, unreadable-<width>.png) and read back.
#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"
#include "MenuSteps.h"
#include "ScreenshotSteps.h"
#include "TurnSteps.h"
#include "engine/physics/Rigidbody.h"
#include "game/play/Cube.h"
#include "game/play/CubeController.h"

namespace {

HarnessOptions At(ScreenSize size) { return WindowedAt(size, TurnOptions()); }

// Goes to board 0 by way of the same screens as EnterBoard, but calls Settle before the first
// click and after each one instead of stepping a fixed time.
void EnterBoardWindowed(GameHarness& game) {
  Settle(game);
  for (const char* control : {"Play", "btnPlay", "marketView0/btnSelect"}) {
    Go(game, control);
    Settle(game);
  }
}

// The blue bounds of IsCream and IsGold do not meet (above 150, below 130), so no pixel counts as
// both: {220, 190, 140} is neither.
bool IsCream(Rgb c) { return c.r > 200 && c.g > 185 && c.b > 150; }
bool IsGold(Rgb c) { return c.r > 180 && c.g > 140 && c.b < 130; }

// The share of the named object's rectangle drawn in `is`.
template <class Is>
double ShareOf(GameHarness& game, const engine::render::Texture& shot, const std::string& name, Is is) {
  // The name must match exactly one object. Otherwise the share is 0, which also fails the
  // caller's EXPECT_GT, and front() is never called on an empty result.
  auto found = engine::automation::FindByName(game.Context(), name);
  EXPECT_EQ(found.size(), 1u) << name;
  if (found.size() != 1) return 0;
  engine::Rect r = found.front()->GetComponent<engine::ui::RectTransform>()->ScreenBounds();
  int n = 0, all = 0;
  // The rectangle is clipped to the shot, so only pixels inside the picture are read, and `all`
  // counts just those.
  for (int y = std::max(0, int(r.y)); y < std::min(shot.Height(), int(r.y + r.height)); ++y)
    for (int x = std::max(0, int(r.x)); x < std::min(shot.Width(), int(r.x + r.width)); ++x, ++all)
      n += is(PixelAt(shot, x, y));
  // A rectangle wholly outside the shot leaves `all` at 0, and the share is then 0 instead of a
  // division by zero.
  return all ? double(n) / all : 0;
}

TEST(TurnScreenshot, ChipsPlacedWithTheEnterAmountPanelOpenAndTheUnreadableDicePopup) {
  for (ScreenSize size : kScreenSizes) {
    SCOPED_TRACE(size.width);
    GameHarness game(At(size));
    EnterBoardWindowed(game);
    // Stakes on the front corners, which the open card leaves in view.
    Stake(game, "BLUE", "1000");
    Stake(game, "YELLOW", "75");
    // GREEN's amount is typed but not confirmed, which keeps the panel open for the shot. That is
    // why txtAmount reads 250 below while txtCurrentBet is still 0.
    TapColor(game, "GREEN");
    TypeAmount(game, "250");
    Settle(game);
    const std::string width = std::to_string(size.width);
    engine::render::TexturePtr turn = Screenshot(game, "turn-" + width);
    ASSERT_NE(turn, nullptr);
    // The board labels are numbered from 0 in the order RED, GREEN, WHITE, BLUE, PINK, YELLOW, so
    // 3 and 5 belong to the two confirmed stakes.
    for (const char* control : {"rectEnterAmountMainPanel", "txtAmount", "btnOK", "btnCancelBet", "rectCoins/txtCoins",
                                "txtPotMoney", "Pause", "txtBoardCoins3", "txtBoardCoins5"})
      EXPECT_TRUE(Shown(game, control)) << control;
    EXPECT_GT(ShareOf(game, *turn, "rectEnterAmountMainPanel", IsCream), 0.4) << "the card is drawn";
    EXPECT_GT(ShareOf(game, *turn, "rectCoins/txtCoins", IsGold), 0.03) << "the coins are written";
    EXPECT_GT(ShareOf(game, *turn, "txtBoardCoins3", IsGold), 0.02) << "BLUE's stake is written";
    EXPECT_GT(ShareOf(game, *turn, "txtBoardCoins5", IsGold), 0.02)
        << "the stakes are written over the board";
    EXPECT_EQ(TextOf(game, "txtAmount"), "250");
    EXPECT_EQ(TextOf(game, "txtCurrentBet"), "0");

    // Die 2 laid on die 0 reads no colour.
    game.Ok({{"cmd", "click"}, {"name", "btnCancel"}});
    Settle(game);
    std::vector<Cube*>& cubes = GameManager::instance()->cubeController->cubes;
    // The third place shares x and z with the first and is 0.401 higher, which stacks die 2 on die
    // 0; die 1 lies 0.8 to the side.
    const engine::Vec3 places[] = {{-2.2f, 0.2f, -1.3f}, {-1.4f, 0.2f, -1.3f}, {-2.2f, 0.601f, -1.3f}};
    for (std::size_t i = 0; i < 3; ++i) {
      cubes[i]->rigidBody->Teleport(places[i], {1, 0, 0, 0});
      // Both velocities are cleared so that no earlier motion carries a die off its place.
      cubes[i]->rigidBody->SetVelocity({0, 0, 0});
      cubes[i]->rigidBody->SetAngularVelocity({0, 0, 0});
    }
    game.Step(0.1);
    Pull(game, true);
    // StepUntil gives up after 30 s and returns the last state either way, so the title is
    // asserted before the shot is taken.
    GameHarness::Json state = StepUntil(game, [](const GameHarness::Json& s) { return s["popup"]["shown"] == true; });
    ASSERT_EQ(state["popup"]["title"], "TRY AGAIN");
    Settle(game);
    engine::render::TexturePtr unreadable = Screenshot(game, "unreadable-" + width);
    ASSERT_NE(unreadable, nullptr);
    EXPECT_GT(ShareOf(game, *unreadable, "rectPopupPanel", IsCream), 0.4) << "the box is drawn";
    EXPECT_TRUE(Shown(game, "okButton"));
    // RESTART is the only way out of this popup, unlike the stake warnings, which also show a
    // close button.
    EXPECT_FALSE(Shown(game, "cancelButton"));
    EXPECT_FALSE(Shown(game, "closeButton"));
  }
}

}  // namespace
