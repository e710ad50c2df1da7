#pragma once
// A fresh headless context with the main scene, as `quorvella --headless --simulate-throws` runs.
#include <memory>
#include <string>

#include "engine/app/HeadlessServices.h"
#include "engine/core/Context.h"
#include "game/play/ThrowSimulation.h"
#include "game/scenes/MainScene.h"

namespace table_test {

inline ThrowReport Simulate(long long throws, std::uint64_t seed, PullKind pull) {
  engine::Context ctx;
  ctx.GetLog().SetQuiet(true);
  engine::app::ProvideHeadlessServices(ctx, std::string(QUORVELLA_ASSETS_DIR) + "/Resources");
  ctx.RegisterScene(kMainSceneIndex, "Main", BuildMainScene);
  ctx.LoadScene(kMainSceneIndex);
  return SimulateThrows(ctx, throws, seed, pull);
}

}  // namespace table_test
