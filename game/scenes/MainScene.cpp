#include "game/scenes/MainScene.h"

#include "game/core/GameManager.h"
#include "game/core/PoolManager.h"
#include "game/core/ResourceManager.h"
#include "game/play/BetController.h"
#include "game/scenes/BoardScene.h"

namespace {
// The scene-wide managers live on one object.
engine::SceneObject* BuildManagers(engine::Scene& scene) {
  engine::SceneObject* managers = scene.CreateObject("GameManager");
  managers->AddComponent<GameManager>();
  managers->AddComponent<BetController>();
  auto* resources = managers->AddComponent<ResourceManager>();
  managers->AddComponent<PoolManager>()->resourceManager = resources;
  return managers;
}
}  // namespace

void BuildMainScene(engine::Scene& scene) {
  BuildManagers(scene);
  BuildBoardScene(scene);
}
