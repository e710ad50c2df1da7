// The kit's controls on a canvas of their own over the main scene, used as a player would through
// automation.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "KitSample.h"

namespace {

using Json = GameHarness::Json;

TEST(UiKitTest, EveryControlOfTheKitWorksThroughAutomation) {
  // The kit is declared before the harness because the hook holds a reference to it and BuildKit
  // fills it in, so it has to outlive the game.
  Kit kit;
  HarnessOptions options;
  options.extend = [&kit](engine::Scene& scene) { BuildKit(scene, kit); };
  GameHarness game(options);
  game.Step(0.2);
  game.Ok({{"cmd", "click"}, {"name", "btnKit"}});
  game.Ok({{"cmd", "click"}, {"name", "btnIcon"}});
  EXPECT_EQ(kit.clicks, 1);
  EXPECT_EQ(kit.iconClicks, 1);
  // The slider is checked twice, in the drag's answer and on the component itself; each may lie
  // within 0.01 of 0.75, so 0.745 passes and 0.77 does not.
  EXPECT_NEAR(game.Ok({{"cmd", "drag"}, {"name", "kitSlider"}, {"value", 0.75}})["value"].get<float>(), 0.75f, 0.01f);
  EXPECT_NEAR(kit.slider->Value(), 0.75f, 0.01f);
  EXPECT_EQ(game.Ok({{"cmd", "type"}, {"name", "kitInput"}, {"text", "Player4071"}})["text"], "Player4071");
  EXPECT_EQ(game.Ok({{"cmd", "text"}, {"name", "txtKit"}})["text"], "COINS");
  EXPECT_EQ(game.Ok({{"cmd", "text"}, {"name", "txtKitButton"}})["text"], "PLAY");
  // This has to follow the typing above, as it is the entered text that empties the hint.
  EXPECT_EQ(game.Ok({{"cmd", "text"}, {"name", "kitInput/Placeholder"}})["text"], "") << "the hint cleared";
}

TEST(UiKitTest, TheImagesCarryTheirNineSliceBorders) {
  Kit kit;
  HarnessOptions options;
  options.extend = [&kit](engine::Scene& scene) { BuildKit(scene, kit); };
  GameHarness game(options);
  // No frame is stepped here, so the hook must already have filled the kit while the harness was
  // built; the assertion stops the test before a missing sprite is dereferenced.
  ASSERT_NE(kit.panel->sprite, nullptr);
  EXPECT_EQ(kit.panel->sprite->border, engine::Vec4(64, 64, 64, 64));
  auto* buttonImage = kit.button->GetComponent<engine::ui::Image>();
  EXPECT_EQ(buttonImage->sprite->border, engine::Vec4(44, 48, 44, 44));
  EXPECT_EQ(kit.field->GetComponent<engine::ui::Image>()->sprite->border, engine::Vec4(24, 24, 24, 24));
  EXPECT_EQ(kit.icon->GetComponent<engine::ui::Image>()->sprite->border, engine::Vec4(62, 64, 62, 62));
}

}  // namespace
