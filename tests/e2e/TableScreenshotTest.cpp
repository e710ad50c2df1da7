// A throw at rest with a stake on every colour, in real windows from 4:3 to 21:9, written as
// screenshots (build/screenshots/rest-<width>.png) and read back: the stake labels sit on dark
// plates that keep their gold digits readable on every colour.
#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"
#include "MenuSteps.h"
#include "ScreenshotSteps.h"
#include "TableSteps.h"
#include "TurnSteps.h"

namespace {

using Json = GameHarness::Json;

constexpr ScreenSize kRestShapes[] = {{1280, 720}, {1920, 1080}, {1024, 768}, {2560, 1080}};

double Luminance(Rgb c) { return (0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b) / 255; }
bool IsGold(Rgb c) { return c.r > 180 && c.g > 140 && c.b < 130; }

struct PlateLook {
  double dark = 0;  // share of the pixels around the digits darker than a quarter
  double gold = 0;  // share in the digits' gold
};

// Inside the plate's rim.
PlateLook LookAt(const engine::render::Texture& shot, engine::Rect plate) {
  const float inset = plate.height * 0.15f;
  const engine::Rect r{plate.x + inset, plate.y + inset, plate.width - 2 * inset, plate.height - 2 * inset};
  PlateLook look;
  int all = 0;
  for (int y = std::max(0, int(r.y)); y < std::min(shot.Height(), int(r.y + r.height)); ++y)
    for (int x = std::max(0, int(r.x)); x < std::min(shot.Width(), int(r.x + r.width)); ++x, ++all) {
      const Rgb c = PixelAt(shot, x, y);
      look.dark += Luminance(c) < 0.25;
      look.gold += IsGold(c);
    }
  if (all > 0) {
    look.dark /= std::max(1.0, all - look.gold);
    look.gold /= all;
  }
  return look;
}

// The throw controls are drawn over the board: a plate the camera brings under them (the bottom
// row, at 4:3) cannot be seen.
bool UnderTheThrowControls(GameHarness& game, engine::Rect plate) {
  for (const char* control : kThrowControls)
    if (Shown(game, control) && Overlap(plate, BoundsOf(game, control))) return true;
  return false;
}

TEST(TableScreenshot, AThrowAtRestWithAStakeOnEveryColour) {
  for (ScreenSize size : kRestShapes) {
    SCOPED_TRACE(size.width);
    GameHarness game(WindowedAt(size, TurnOptions(3)));
    Settle(game);
    for (const char* control : {"Play", "btnPlay", "marketView0/btnSelect"}) {
      Go(game, control);
      Settle(game);
    }
    StakeOnEveryColour(game, "100");
    Stake(game, "BLUE", "2400");
    Pull(game, true);
    Json state = StepUntil(game, [](const Json& s) { return AllAtRest(s); }, 30);
    ASSERT_TRUE(AllAtRest(state));
    // The camera comes down and the labels over the dice make way (in less than the second
    // before the payout).
    const double restedAt = game.Context().GetTime().Now();
    while (game.Context().GetTime().Now() < restedAt + 0.7) game.Server().RunFrame();
    ASSERT_EQ(game.State()["screen"], "InGame") << "the result card waits";
    engine::render::TexturePtr shot = Screenshot(game, "rest-" + std::to_string(size.width));
    ASSERT_NE(shot, nullptr);
    int seen = 0;
    for (int label = 0; label < 6; ++label) {
      if (!Shown(game, "txtBoardCoins" + std::to_string(label))) continue;
      const engine::Rect plate = BoundsOf(game, "imgBoardCoinPlates" + std::to_string(label));
      if (UnderTheThrowControls(game, plate)) continue;
      ++seen;
      const PlateLook look = LookAt(*shot, plate);
      SCOPED_TRACE(kColourNames[std::size_t(label)]);
      EXPECT_GT(look.dark, 0.6) << "the plate is dark whatever the colour under it (" << look.dark << ")";
      EXPECT_GT(look.gold, 0.04) << "the digits are written on it";
    }
    EXPECT_GT(seen, 0);
  }
}

}  // namespace
