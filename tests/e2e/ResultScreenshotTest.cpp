// The result screen in a real window at 1920 x 1080 and at a phone's 2340 x 1080: the history and
// the win face, written as screenshots (build/screenshots/<face>-<width>.png) and read back.
#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"
#include "MenuSteps.h"
#include "ScreenshotSteps.h"
#include "TestScreen.h"
#include "game/play/Cube.h"
#include "game/play/CubeController.h"

namespace {

HarnessOptions At(ScreenSize size) {
  HarnessOptions options;
  options.welcomeBonusTaken = true;
  options.extend = [](engine::Scene& scene) { AddTestScreen(scene, GameState::InGame, GameState::GameOver); };
  return WindowedAt(size, options);
}

bool IsBrightGreen(Rgb c) { return c.g > 200 && c.r < 90 && c.b < 90; }
bool IsBrightRed(Rgb c) { return c.r > 200 && c.g < 90 && c.b < 90; }

// How many pixels of the label's rectangle are drawn in `is`.
template <class Is>
int PixelsOf(GameHarness& game, const engine::render::Texture& shot, const std::string& label, Is is) {
  auto found = engine::automation::FindByName(game.Context(), label);
  EXPECT_EQ(found.size(), 1u) << label;
  engine::Rect r = found.front()->GetComponent<engine::ui::RectTransform>()->ScreenBounds();
  int n = 0;
  for (int y = int(r.y); y < int(r.y + r.height); ++y)
    for (int x = int(r.x); x < int(r.x + r.width); ++x) n += is(PixelAt(shot, x, y));
  return n;
}

TEST(ResultScreenshot, TheHistoryAndTheWinFace) {
  for (ScreenSize size : kScreenSizes) {
    SCOPED_TRACE(size.width);
    GameHarness game(At(size));
    Settle(game);
    Go(game, "Play");
    Settle(game);
    Go(game, "btnPlay");
    Settle(game);
    Go(game, "marketView0/btnSelect");
    Settle(game);
    // A paid turn: RED 1,000 up twice, GREEN 250 not up, BLUE 100 up once.
    const ColorType dice[] = {ColorType::RED, ColorType::BLUE, ColorType::RED};
    auto& cubes = GameManager::instance()->cubeController->cubes;
    for (std::size_t i = 0; i < cubes.size() && i < 3; ++i) cubes[i]->selectedType = dice[i];
    for (auto [color, amount] : {std::pair{ColorType::RED, 1000}, {ColorType::GREEN, 250}, {ColorType::BLUE, 100}})
      Bets().GetBetData(color) = {color, amount, true, {}};
    Player().prizeGiven = 2100;
    Player().prizeTaken = 250;
    Player().win = true;
    Go(game, "InGamePanel/btnNext");
    Settle(game);
    std::string width = std::to_string(size.width);
    engine::render::TexturePtr history = Screenshot(game, "history-" + width);
    ASSERT_NE(history, nullptr);
    EXPECT_GT(PixelsOf(game, *history, "imgColor0/txtComputation", IsBrightGreen), 200) << "RED won, in green";
    EXPECT_GT(PixelsOf(game, *history, "imgColor1/txtComputation", IsBrightRed), 100) << "GREEN lost, in red";

    game.Ok({{"cmd", "click"}, {"name", "btnCloseButton"}});
    game.Step(0.5);  // the particles in mid-flight
    engine::render::TexturePtr win = Screenshot(game, "win-" + width);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(TextOf(game, "txtPrize"), "1,850");
  }
}

}  // namespace
