// The gold-mining screen in a real window at 1920 x 1080, 2340 x 1080 and 1024 x 768: nuggets on
// the ground, nuggets in flight and the sell popup, written as screenshots
// (build/screenshots/mining-<what>-<width>.png) and read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MiningSteps.h"
#include "ScreenshotSteps.h"
#include "engine/automation/ControlLookup.h"
#include "engine/ui/RectTransform.h"

namespace {

bool IsGold(Rgb c) { return c.r > 170 && c.g > 120 && c.b < 110 && c.r > c.b + 80; }
bool IsGreen(Rgb c) { return c.g > c.r + 40 && c.g > c.b + 40; }

// Whether gold shows within a few pixels of `point`.
bool GoldNear(const engine::render::Texture& shot, engine::Vec2 point) {
  int gold = 0;
  for (int dy = -6; dy <= 6; ++dy)
    for (int dx = -6; dx <= 6; ++dx) {
      const int x = int(point.x) + dx, y = int(point.y) + dy;
      if (x >= 0 && y >= 0 && x < shot.Width() && y < shot.Height()) gold += IsGold(PixelAt(shot, x, y));
    }
  return gold >= 8;
}

// Frames until every nugget is at least `distance` px from where it lay, or one has landed: a loaded
// machine runs fewer frames per second, so a fixed wait may catch them still near the ground.
void RunUntilAway(GameHarness& game, const std::vector<const Gold*>& flying, const std::vector<engine::Vec2>& from,
                  float distance) {
  auto away = [&] {
    for (std::size_t i = 0; i < flying.size(); ++i)
      if (!flying[i]->IsFlying() || glm::distance(OnScreen(*flying[i]), from[i]) <= distance) return false;
    return true;
  };
  auto landed = [&] {
    for (const Gold* nugget : flying)
      if (!nugget->IsFlying()) return true;
    return false;
  };
  const double until = game.Context().GetTime().UnscaledNow() + 10;
  while (!away() && !landed() && game.Context().GetTime().UnscaledNow() < until) game.Server().RunFrame();
}

TEST(MiningScreenshot, NuggetsOnTheGroundInFlightAndTheSellPopup) {
  for (ScreenSize size : {ScreenSize{1920, 1080}, ScreenSize{2340, 1080}, ScreenSize{1024, 768}}) {
    SCOPED_TRACE(size.width);
    const std::string suffix = "-" + std::to_string(size.width);
    GameHarness game(WindowedAt(size, MiningOptions()));
    Settle(game);
    Go(game, "Play");
    Settle(game);
    Go(game, "btnBuy");
    Settle(game);
    // Four 10 g nuggets dug across the sky fall onto the ground.
    Mining().tapProbability = {0, 0, 0, 100};
    for (float x : {0.2f, 0.4f, 0.6f, 0.8f}) Tap(game, {x * float(size.width), 0.6f * float(size.height)});
    Settle(game);
    std::vector<Gold*> nuggets = NuggetsOut();
    ASSERT_EQ(nuggets.size(), 4u);
    engine::render::TexturePtr ground = Screenshot(game, "mining-ground" + suffix);
    ASSERT_NE(ground, nullptr);
    for (const Gold* nugget : nuggets) {
      EXPECT_TRUE(GoldNear(*ground, OnScreen(*nugget))) << "a nugget lies there";
      EXPECT_LT(OnScreen(*nugget).y, 0.45f * float(size.height)) << "on the ground";
    }
    const engine::Vec3 icon = Mining().GetGoldIconPosition();
    EXPECT_TRUE(GoldNear(*ground, {icon.x, icon.y})) << "the gold counter's icon";

    const std::vector<engine::Vec2> rest = {OnScreen(*nuggets[0]), OnScreen(*nuggets[2])};
    nuggets[0]->Collect();
    nuggets[2]->Collect();
    RunUntilAway(game, {nuggets[0], nuggets[2]}, rest, 45);
    engine::render::TexturePtr flight = Screenshot(game, "mining-flight" + suffix);
    ASSERT_NE(flight, nullptr);
    for (int i : {0, 1}) {
      const Gold* nugget = nuggets[std::size_t(2 * i)];
      ASSERT_TRUE(nugget->IsFlying());
      const engine::Vec2 at = OnScreen(*nugget);
      EXPECT_GT(glm::distance(at, rest[i]), 40) << "on its way";
      EXPECT_TRUE(GoldNear(*flight, at)) << "drawn where it flies";
    }

    Settle(game);
    game.Ok({{"cmd", "click"}, {"name", "btnSell"}});
    Settle(game);
    engine::render::TexturePtr sell = Screenshot(game, "mining-sell" + suffix);
    ASSERT_NE(sell, nullptr);
    EXPECT_EQ(Popup(game)["title"], "SELL GOLD");
    auto yes = engine::automation::FindByName(game.Context(), "okButton");
    ASSERT_EQ(yes.size(), 1u);
    const engine::Vec2 c = yes.front()->GetComponent<engine::ui::RectTransform>()->ScreenCenter();
    EXPECT_TRUE(IsGreen(PixelAt(*sell, int(c.x) - 50, int(c.y)))) << "the YES button";
  }
}

}  // namespace
