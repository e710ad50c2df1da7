#pragma once
// Steps of the gold-mining tests: opening the screen, the controller and the nuggets behind it,
// and taps at points of the mining scene.
#include <string>
#include <vector>

#include "GameHarness.h"
#include "MenuSteps.h"
#include "engine/render/Camera.h"
#include "game/core/GameConstants.h"
#include "game/core/PoolManager.h"
#include "game/rewards/Gold.h"
#include "game/rewards/TapController.h"
#include "game/rewards/TapView.h"

inline TapController& Mining() { return *GameManager::instance()->GetScene().FindObjectOfType<TapController>(true); }
inline TapView& MiningView() { return *Mining().tapView; }

// Main menu → reward menu → MINE.
inline void OpenMine(GameHarness& game) {
  game.Step(0.5);
  Go(game, "Play");
  Go(game, "btnBuy");
}

inline HarnessOptions MiningOptions(std::uint64_t seed = 1) {
  HarnessOptions options;
  options.seed = seed;
  options.welcomeBonusTaken = true;
  return options;
}

// The nuggets out of the pool: falling, lying or flying.
inline std::vector<Gold*> NuggetsOut() {
  std::vector<Gold*> out;
  for (engine::SceneObject* object : *GameManager::instance()->poolManager->GetObjectPool(GameConstants::GOLD))
    if (object->ActiveSelf()) out.push_back(object->GetComponent<Gold>());
  return out;
}

inline void Tap(GameHarness& game, engine::Vec2 pixel) { game.Ok({{"cmd", "tap"}, {"x", pixel.x}, {"y", pixel.y}}); }

// Where the nugget shows on the screen, in pixels.
inline engine::Vec2 OnScreen(const Gold& nugget) {
  const engine::Vec3 p = MiningView().tapCamera->WorldToScreenPoint(nugget.GetTransform().Position());
  return {p.x, p.y};
}

// Steps until no nugget is out any more (at most `limit` seconds); false if some still are.
inline bool LetEveryNuggetLand(GameHarness& game, double limit = 10) {
  for (double t = 0; t < limit; t += 0.25) {
    if (NuggetsOut().empty()) return true;
    game.Step(0.25);
  }
  return NuggetsOut().empty();
}
