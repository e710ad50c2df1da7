#pragma once
// The game's one contact with the ads service: initialises it once per run (a main scene built
// again in the same run loads its own slots without a second initialisation), keeps rewarded
// slots 0 and 1 and the interstitial loaded, shows a rewarded advertisement of a slot for the screen
// that asks and reports the reward to it, and shows the interstitial. What a reward is worth is
// the screens' business.
#include <functional>

#include "engine/ads/InitializationStatus.h"
#include "engine/ads/InterstitialAdController.h"
#include "engine/ads/RewardedAdController.h"
#include "engine/core/MonoSingleton.h"
#include "engine/core/Object.h"

class AdManager : public engine::MonoSingleton<AdManager> {
 public:
  engine::Ref<engine::ads::RewardedAdController> rewardedInGameIcon;     // slot 0
  engine::Ref<engine::ads::RewardedAdController> rewardedInGameShuffle;  // slot 1
  engine::Ref<engine::ads::InterstitialAdController> randomInterstitial;

  // Whether the service has been initialised in this run (the current application context);
  // outlives a rebuilt main scene.
  static bool& _isInitialized();
  int _rewardedAdIndex = -1;  // the slot last requested
  // The requesting screen's reward callback, called with the slot index.
  std::function<void(int)> OnClosedAd;

  // Shows the rewarded advertisement of slot `index` (0 or 1; any other shows nothing). The
  // callback becomes the pending reward callback, or, when asking to show fails, is called at
  // once with -1. `closeCallback` is not used.
  void WatchRewardedAds(int index, std::function<void(int)> callback, std::function<void()> closeCallback = nullptr);
  void ShowInterstitialAd();
  // The reward callback of both rewarded slots.
  void RewardedAdClosed();
  // The close callback of the interstitial.
  void InterstitialAdClosed();

 protected:
  void Start() override;

 private:
  void OnInitializationComplete(const engine::ads::InitializationStatus* status);
  void LoadSlots();
  // The controller of rewarded slot `index`, or none for an index without a slot.
  engine::Ref<engine::ads::RewardedAdController>* RewardedSlot(int index);
  // Calls the member on this manager if it is still alive.
  std::function<void()> Bound(void (AdManager::*member)());
};
