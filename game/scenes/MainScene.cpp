#include "game/scenes/MainScene.h"

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/PoolManager.h"
#include "game/core/ResourceManager.h"
#include "game/economy/BoardTable.h"
#include "game/economy/MarketDataController.h"
#include "game/economy/PlayerController.h"
#include "game/online/AdManager.h"
#include "game/online/LeaderboardManager.h"
#include "game/play/BetController.h"
#include "game/scenes/BoardScene.h"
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
  managers->AddComponent<PlayerController>();
  managers->AddComponent<MarketDataController>()->marketData = BoardTable::LoadConfigured(scene.GetContext());
  managers->AddComponent<LeaderboardManager>();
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
  if (!LoadPoolTable(path, prefabs, resources)) engine::LogWarning("the main scene has no object pools");
}

template <class Controller>
Controller* AddAdSlot(engine::SceneObject* parent, const char* name, const std::string& adUnit) {
  auto* controller = parent->GetScene().CreateObject(name, parent)->AddComponent<Controller>();
  controller->adUnitId = adUnit;
  return controller;
}

// The ad manager with its three slot controllers, each on a child named after its field and
// given its ad unit from the settings.
void BuildAdManager(engine::Scene& scene) {
  const auto* found = scene.GetContext().Find<engine::Settings>();
  const engine::Settings settings = found ? *found : engine::Settings();
  engine::SceneObject* object = scene.CreateObject("AdManager");
  auto* ads = object->AddComponent<AdManager>();
  using engine::ads::InterstitialAdController;
  using engine::ads::RewardedAdController;
  ads->rewardedInGameIcon =
      AddAdSlot<RewardedAdController>(object, "rewardedInGameIcon", settings.Get("adUnitRewarded0"));
  ads->rewardedInGameShuffle =
      AddAdSlot<RewardedAdController>(object, "rewardedInGameShuffle", settings.Get("adUnitRewarded1"));
  ads->randomInterstitial =
      AddAdSlot<InterstitialAdController>(object, "randomInterstitial", settings.Get("adUnitInterstitial"));
}
}  // namespace

void BuildMainScene(engine::Scene& scene) {
  AudioManager::Instance();     // the listener and the effect bank, which outlive this scene
  engine::SceneObject* managers = BuildManagers(scene);
  engine::SceneObject* canvas = BuildCanvas(scene);
  BuildBoardScene(scene);  // the table, dice, camera rig and light; after the canvas, which sizes its labels
  BuildCover(*canvas);  // under the screens, which lie over the curtain
  BuildPanelSlots(*canvas);
  BuildScreens(*canvas);
  BuildPopup(*canvas);  // over everything
  SetColorSprites(*managers->GetComponent<GameManager>(), scene.GetContext());
  BuildAdManager(scene);
  // Parts that register templates go above: the pools are read last.
  LoadPools(scene, PrefabLibrary::In(scene.GetContext()), *managers->GetComponent<ResourceManager>());
}
