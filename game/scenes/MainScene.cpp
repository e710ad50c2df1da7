#include "game/scenes/MainScene.h"

#include "engine/platform/Settings.h"
#include "game/core/GameManager.h"
#include "game/core/PoolManager.h"
#include "game/core/ResourceManager.h"
#include "game/economy/BoardTable.h"
#include "game/economy/MarketDataController.h"
#include "game/economy/PlayerController.h"
#include "game/online/AdManager.h"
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
  BuildManagers(scene);
  BuildAdManager(scene);
}
