#include "game/scenes/MainScene.h"

#include "game/core/GameManager.h"
#include "game/core/PoolManager.h"
#include "game/core/ResourceManager.h"
#include "game/economy/BoardTable.h"
#include "game/economy/MarketDataController.h"
#include "game/economy/PlayerController.h"
#include "game/online/LeaderboardManager.h"
#include "game/play/BetController.h"

namespace {
// The scene-wide managers live on one object.
engine::SceneObject* BuildManagers(engine::Scene& scene) {
  engine::SceneObject* managers = scene.CreateObject("GameManager");
  managers->AddComponent<GameManager>();
  managers->AddComponent<BetController>();
  auto* resources = managers->AddComponent<ResourceManager>();
  managers->AddComponent<PoolManager>()->resourceManager = resources;
  managers->AddComponent<PlayerController>();
  managers->AddComponent<MarketDataController>()->marketData = BoardTable::LoadConfigured(scene.GetContext());
  managers->AddComponent<LeaderboardManager>();
  return managers;
}
}  // namespace

void BuildMainScene(engine::Scene& scene) {
  BuildManagers(scene);
}
