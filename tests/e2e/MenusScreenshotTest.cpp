// The settings, the how-to-play screen and the leaderboard (with rows, downloading, and with an
// empty tier) in a real window at every screen shape checked, written as screenshots
// (build/screenshots/<screen>-<width>x<height>.png) and read back.
#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"
#include "LeaderboardService.h"
#include "MenuSteps.h"
#include "ScreenshotSteps.h"

namespace {

// The two shapes every look is checked at, and the narrowest and widest landscape ones.
constexpr ScreenSize kShapes[] = {kScreenSizes[0], kScreenSizes[1], {1024, 768}, {2560, 1080}};

std::string Name(const char* screen, ScreenSize size) {
  return std::string(screen) + "-" + std::to_string(size.width) + "x" + std::to_string(size.height);
}

// The pixel at the centre of the one control named `name`, `dx` UI units to its right.
Rgb At(GameHarness& game, const engine::render::Texture& shot, const std::string& name, float dx = 0) {
  dx *= float(game.Context().GetScreen().height) / 1080;
  auto found = engine::automation::FindByName(game.Context(), name);
  EXPECT_EQ(found.size(), 1u) << name;
  if (found.size() != 1) return {0, 0, 0};
  engine::Vec2 c = found.front()->GetComponent<engine::ui::RectTransform>()->ScreenCenter();
  return PixelAt(shot, int(c.x + dx), int(c.y));
}

// Whether the control lies wholly on the screen.
bool OnScreen(GameHarness& game, const std::string& name) {
  auto found = engine::automation::FindByName(game.Context(), name);
  if (found.size() != 1) return false;
  const engine::Rect r = found.front()->GetComponent<engine::ui::RectTransform>()->ScreenBounds();
  const engine::Screen& screen = game.Context().GetScreen();
  return r.x >= 0 && r.y >= 0 && r.x + r.width <= float(screen.width) && r.y + r.height <= float(screen.height);
}

bool IsGreen(Rgb c) { return c.g > c.r + 40 && c.g > c.b + 40; }
bool IsRed(Rgb c) { return c.r > c.g + 80 && c.r > c.b + 80; }

TEST(MenusScreenshot, TheSettingsAndTheHowToPlay) {
  for (ScreenSize size : kShapes) {
    SCOPED_TRACE(Name("", size));
    HarnessOptions options;
    options.welcomeBonusTaken = true;
    GameHarness game(WindowedAt(size, options));
    Settle(game);
    Go(game, "Settings");
    Settle(game);
    engine::render::TexturePtr settings = Screenshot(game, Name("settings", size));
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(IsGreen(At(game, *settings, "toggleBgm", -70))) << "the music switch is on";
    EXPECT_TRUE(IsGreen(At(game, *settings, "btnTutorial", 200)));
    for (const char* control : {"settingsCard", "btnMainMenu", "settingsCard/btnStatistics"}) EXPECT_TRUE(OnScreen(game, control)) << control;

    Go(game, "btnTutorial");
    Settle(game);
    engine::render::TexturePtr tutorial = Screenshot(game, Name("tutorial", size));
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(IsRed(At(game, *tutorial, "swatchRED", -40)));
    for (const char* control : {"tutorialCard", "TutorialPanel/MainMenu"}) EXPECT_TRUE(OnScreen(game, control)) << control;
  }
}

TEST(MenusScreenshot, TheStatisticsFromTheSettings) {
  for (ScreenSize size : kShapes) {
    SCOPED_TRACE(Name("", size));
    HarnessOptions options;
    options.welcomeBonusTaken = true;
    GameHarness game(WindowedAt(size, options));
    Settle(game);
    Go(game, "Settings");
    // On a loaded machine the settings may still be fading in after the step of a click.
    Settle(game);
    Go(game, "settingsCard/btnStatistics");
    Settle(game);
    engine::render::TexturePtr shot = Screenshot(game, Name("statistics", size));
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(IsRed(At(game, *shot, "statisticsCard/imgColor0", -22))) << "beside the red token's heart";
    for (const char* control : {"statisticsCard", "StatisticsPanel/btnBack", "txtNewest", "txtVerdict"})
      EXPECT_TRUE(OnScreen(game, control)) << control;
  }
}

TEST(MenusScreenshot, TheLeaderboardWithRowsWhileDownloadingAndWithAnEmptyTier) {
  for (ScreenSize size : kShapes) {
    SCOPED_TRACE(Name("", size));
    LeaderboardService service;
    for (int i = 0; i < 9; ++i) service.Put("Player" + std::to_string(1000 + i * 7), 90000 - i * 9137);
    service.Put("Ann Lee", 1234567);
    HarnessOptions options;
    options.welcomeBonusTaken = true;
    options.settings = service.Settings();
    options.settings["leaderboardTimeoutSeconds"] = "3";
    GameHarness game(WindowedAt(size, options));
    Settle(game);
    Go(game, "btnLeaderBoard");
    Settle(game);
    engine::render::TexturePtr rows = Screenshot(game, Name("leaderboard", size));
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(game.State()["LeaderBoard"]["rows"].size(), 10u);
    EXPECT_TRUE(IsGreen(At(game, *rows, "scrollView", 0))) << "a row's felt under the list's centre";
    for (const char* control : {"leaderBoardCard", "LeaderBoardPanel/btnBack", "btnMillionairesClub", "btnEdit"})
      EXPECT_TRUE(OnScreen(game, control)) << control;

    service.SetListMode(LeaderboardService::Mode::Hang);
    game.Ok({{"cmd", "click"}, {"name", "btnMiddleClassClub"}});
    Settle(game);
    Screenshot(game, Name("leaderboard-downloading", size));
    EXPECT_EQ(game.State()["LeaderBoard"]["status"], "DOWNLOADING...");

    // The hanging download gives up after the timeout; then the tabs take presses again.
    const double limit = game.Context().GetTime().UnscaledNow() + 10;
    while (game.State()["LeaderBoard"]["status"] != "NO CONNECTION" && game.Context().GetTime().UnscaledNow() < limit)
      game.Server().RunFrame();
    ASSERT_EQ(game.State()["LeaderBoard"]["status"], "NO CONNECTION");
    service.SetListMode(LeaderboardService::Mode::Answer);
    game.Ok({{"cmd", "click"}, {"name", "btnMiddleClassClub"}});  // no one in the middle tier
    Settle(game);
    engine::render::TexturePtr empty = Screenshot(game, Name("leaderboard-nodata", size));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(game.State()["LeaderBoard"]["status"], "NO DATA");
  }
}

}  // namespace
