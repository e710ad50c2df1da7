// The game's fields of the automation state appear only for what the scene holds.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/automation/Server.h"
#include "engine/core/Context.h"
#include "game/core/GameManager.h"
#include "game/scenes/AutomationState.h"
#include "game/scenes/CanvasLayout.h"

namespace {

TEST(AutomationState, FieldsOfPartsTheSceneDoesNotHoldAreLeftOut) {
  engine::Context ctx;
  ctx.GetLog().SetQuiet(true);
  engine::Scene& scene = ctx.CreateEmptyScene();
  engine::automation::Server server(ctx, [&ctx] { ctx.Frame(1 / 60.f); });
  AddGameState(server);
  // Asked before anything is built, to show that a missing part leaves its key out rather than
  // giving null.
  engine::automation::Json empty = server.State();
  EXPECT_FALSE(empty.contains("gameState"));
  EXPECT_FALSE(empty.contains("screen"));
  EXPECT_FALSE(empty.contains("popup"));
  EXPECT_EQ(scene.FindObject("Temp Instance of GameManager"), nullptr) << "asking makes no manager";

  scene.Build([&] {
    // The state is set directly, without going through the manager's own transitions.
    scene.CreateObject("GameManager")->AddComponent<GameManager>()->_currentState = GameState::Roll;
    BuildPanelSlots(*BuildCanvas(scene));
  });
  engine::automation::Json state = server.State();
  EXPECT_EQ(state["gameState"], "Roll");
  // The panel slots now exist but hold no panel, so the key is present with a null value.
  EXPECT_TRUE(state["screen"].is_null());
  EXPECT_FALSE(state.contains("popup"));
}

}  // namespace
