// The simulated advertisement as a window shows it: over the game, opaque, with its countdown
// and then its close button.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ads/BuiltInAdsProvider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIObject.h"
#include "tests/engine/render/GlTestWindow.h"

namespace engine::ads {
namespace {

using render::Near;
using render::PixelAt;
using render::Rgb;
using AdPanelGlTest = render::GlWindowTest<960, 540>;

// Whether some pixel of the box (x0, y0)-(x1, y1) is bright, as drawn text or a light button is.
bool AnyBright(const render::Texture& frame, int x0, int y0, int x1, int y1) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (PixelAt(frame, x, y).r > 180) return true;
  return false;
}

TEST_F(AdPanelGlTest, ThePanelHidesTheGameAndShowsItsCountdownThenItsCloseButton) {
  ctx.GetLog().SetQuiet(true);
  SceneObject* canvas = ui::CreateUIObject(scene, "Canvas");
  canvas->AddComponent<ui::Canvas>()->sortingOrder = 100;
  SceneObject* board = ui::CreateUIObject(scene, "Board", canvas);
  auto* rect = board->GetComponent<ui::RectTransform>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {0, 0};
  board->AddComponent<ui::Image>()->color = {1, 0, 0, 1};
  render::DrawList2D list;
  renderer->AddUiSource([&] {
    list.Clear();
    ui::BuildDrawList(ctx, list);
    return &list;
  });
  const int w = ctx.GetScreen().width, h = ctx.GetScreen().height;
  ASSERT_TRUE(Near(PixelAt(*FrameAndCapture(), w / 2, h / 2), {255, 0, 0}, 1));

  auto& ads = BuiltInAdsProvider::Install(ctx);
  ads.countdownSeconds = 1;
  AdId id = ads.Load(AdKind::Rewarded, "quorvella-rewarded-0", nullptr);
  ctx.Frame(1 / 60.f);
  ASSERT_EQ(ads.Show(id, {}), "");
  render::TexturePtr counting = FrameAndCapture();
  const Rgb background{18, 20, 28};  // the panel's near-black
  for (auto [x, y] : {std::pair{5, 5}, std::pair{w - 5, h - 5}, std::pair{w / 2, h / 4}})
    EXPECT_TRUE(Near(PixelAt(*counting, x, y), background, 1)) << x << ", " << y;
  EXPECT_TRUE(AnyBright(*counting, w / 4, h / 2 + h / 6, 3 * w / 4, h / 2 + h / 4)) << "the title";
  EXPECT_TRUE(AnyBright(*counting, w / 4, h / 2 - h / 8, 3 * w / 4, h / 2 - h / 64)) << "the countdown";
  // Just inside the lower-left corner of the buttons' place, off their captions.
  auto corner = [&](const char* name) {
    Rect r = ctx.PersistentScene().FindObject(name)->GetComponent<ui::RectTransform>()->ScreenBounds();
    return PixelAt(*FrameAndCapture(), int(r.x) + 3, int(r.y) + 3);
  };
  const Rgb light{237, 237, 242}, dim{153, 158, 173};
  EXPECT_TRUE(Near(corner(AdPanel::kSkipButton), dim, 2)) << "the skip button";

  for (int i = 0; i < 70; ++i) ctx.Frame(1 / 60.f);
  EXPECT_TRUE(Near(corner(AdPanel::kCloseButton), light, 2)) << "the close button in its place";
  std::string dir = std::string(QUORVELLA_BINARY_DIR) + "/screenshots";
  std::filesystem::create_directories(dir);
  EXPECT_EQ(renderer->SaveScreenshot(dir + "/ad-panel.png"), "");
}

}  // namespace
}  // namespace engine::ads
