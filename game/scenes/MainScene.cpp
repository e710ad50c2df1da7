#include "game/scenes/MainScene.h"

#include "engine/core/Log.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/PoolManager.h"
#include "game/core/ResourceManager.h"
#include "game/core/UIHelper.h"
#include "game/play/BetController.h"
#include "game/scenes/CameraRig.h"
#include "game/scenes/CanvasLayout.h"
#include "game/scenes/CoverLayout.h"
#include "game/scenes/PoolTable.h"
#include "game/scenes/PopupLayout.h"
#include "game/scenes/PrefabLibrary.h"
#include "game/scenes/UiKit.h"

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

// One sprite per colour value; NONE is a blank pale token.
void SetColorSprites(GameManager& gameManager, engine::Context& context) {
  const char* paths[] = {"Sprites/Colors/Red",  "Sprites/Colors/Green",  "Sprites/Colors/White",
                         "Sprites/Colors/Blue", "Sprites/Colors/Pink",   "Sprites/Colors/Yellow",
                         "Sprites/UI/ButtonDisabled"};
  gameManager.colorSprite.clear();
  for (const char* path : paths) gameManager.colorSprite.push_back(UiKit::Sprite(context, path));
}

void LoadPools(engine::Scene& scene, const PrefabLibrary& prefabs, ResourceManager& resources) {
  std::string path = PoolTablePath(scene.GetContext());
  if (path.empty()) {
    engine::LogWarning("no assets directory: the scene has no object pools");
    return;
  }
  LoadPoolTable(path, prefabs, resources);
}
}  // namespace

void BuildMainScene(engine::Scene& scene) {
  UIHelper::ResetScaleState();  // a main scene built anew gives its new scaler the scale again
  AudioManager::Instance();     // the listener and the effect bank, which outlive this scene
  PrefabLibrary prefabs;
  BuildCameraRig(scene);
  BuildLight(scene);
  engine::SceneObject* managers = BuildManagers(scene);
  engine::SceneObject* canvas = BuildCanvas(scene);
  BuildCover(*canvas);  // under the screens, which lie over the curtain
  BuildPanelSlots(*canvas);
  BuildPopup(*canvas);  // over everything
  SetColorSprites(*managers->GetComponent<GameManager>(), scene.GetContext());
  // Parts that register templates in `prefabs` go above: the pools are read last.
  LoadPools(scene, prefabs, *managers->GetComponent<ResourceManager>());
}
