// A screen hidden the way the game's views hide theirs: controls stop reacting at once, the
// panel fades out on real time, and only when the fade ends does it let touches through.
#include <gtest/gtest.h>

#include "../ui/UiScene.h"
#include "engine/tween/Shortcuts.h"

namespace engine::tween {
namespace {

TEST(PanelFadeTest, HiddenPanelLetsClicksThroughOnlyOnceItsFadeEnds) {
  ui::testing::UiScene ui;
  int below = 0, onPanel = 0;
  Connection belowClicks = ui.AddButton("Below", {100, 100, 100, 100})->onClick.AddListener([&] { ++below; });
  ui::CanvasGroup* panel = ui.Panel("Pause", {0, 0, 800, 600});
  Connection panelClicks =
      ui.AddButton("Resume", {100, 100, 100, 100}, &panel->GetObject())->onClick.AddListener([&] { ++onPanel; });
  ui.ctx.GetTime().SetTimeScale(0);  // paused: only real time runs

  ui.Click({150, 150});
  EXPECT_EQ(onPanel, 1);
  panel->interactable = false;
  Fade(*panel, 0, 0.2f).SetUnscaled().OnComplete([panel] { panel->blocksRaycasts = false; });
  ui.Click({150, 150});
  EXPECT_EQ(onPanel + below, 1) << "while fading, the panel catches the click and does nothing";
  for (int i = 0; i < 12; ++i) ui.Frame();
  EXPECT_EQ(panel->alpha, 0);
  ui.Click({150, 150});
  EXPECT_EQ(below, 1);
  EXPECT_EQ(onPanel, 1);
}

}  // namespace
}  // namespace engine::tween
