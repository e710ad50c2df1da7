/*
 * Loads, shows and reloads the two rewarded slots and the interstitial. Start configures and
 * initialises the service, or goes straight to LoadSlots when the run's flag is already set.
 * WatchRewardedAds keeps the slot and the callback, and RewardedAdClosed later passes that slot to
 * the callback and loads an advertisement again. A slot without a controller is logged and does
 * not stop the others from loading.
 */
#include "game/online/AdManager.h"

#include <string>

#include "engine/ads/AdsService.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace {
// Kept with the context because a member would start at false again in each new manager.
struct AdsRun {
  bool initialized = false;
};

std::string TestDevice(engine::Context& context) {
  const auto* settings = context.Find<engine::Settings>();
  // Without settings a default-made object answers in their place, so the configuration still gets
  // a string.
  return (settings ? *settings : engine::Settings()).Get("adTestDevice");
}
}  // namespace

bool& AdManager::_isInitialized() {
  return engine::Context::Current()->Service<AdsRun>().initialized;
}

void AdManager::Start() {
  if (_isInitialized()) {
    LoadSlots();
    return;
  }
  auto& ads = engine::ads::AdsService::In(GetContext());
  engine::ads::AdsConfiguration configuration;
  configuration.pauseWhileShown = true;
  configuration.deliverOnMainThread = true;
  configuration.testDeviceIds = {engine::ads::kSimulatorDevice, TestDevice(GetContext())};
  ads.Configure(configuration);
  engine::LogInfo("Initializing the ads service");
  ads.Initialize([this](const engine::ads::InitializationStatus* status) { OnInitializationComplete(status); }, this);
}

// A null status means failure: no slot is loaded and the flag stays false, so the Start of a later
// manager in this run initialises again.
void AdManager::OnInitializationComplete(const engine::ads::InitializationStatus* status) {
  if (!status) {
    engine::LogError("Initialization of the ads service failed");
    return;
  }
  for (const auto& adapter : status->adapters)
    engine::LogInfo("Adapter " + adapter.name + " is " + engine::ads::AdapterStateName(adapter.state));
  LoadSlots();
  engine::LogInfo("Initialization of the ads service complete");
  _isInitialized() = true;
}

void AdManager::LoadSlots() {
  for (int index : {0, 1}) {
    // Indexes 0 and 1 both have a slot, so the pointer needs no check here; the Ref it points to
    // may still be empty.
    if (auto& slot = *RewardedSlot(index)) slot->LoadAd();
    else engine::LogError("rewarded slot " + std::to_string(index) + " has no controller");
  }
  if (randomInterstitial) randomInterstitial->LoadAd(Bound(&AdManager::InterstitialAdClosed));
  else engine::LogError("the interstitial has no controller");
}

void AdManager::WatchRewardedAds(int index, std::function<void(int)> callback, std::function<void()>) {
  _rewardedAdIndex = index;
  engine::LogInfo("show index " + std::to_string(index));
  std::string error;
  if (auto* slot = RewardedSlot(index)) {
    if (*slot) error = (*slot)->ShowAd(Bound(&AdManager::RewardedAdClosed));
    else error = "rewarded slot " + std::to_string(index) + " has no controller";
  }
  if (!error.empty()) {
    engine::LogError("Showing the rewarded ad of slot " + std::to_string(index) + " failed: " + error);
    if (callback) callback(-1);
    return;
  }
  // Reached only when no error came back, so a failed request leaves an earlier pending callback
  // in place.
  if (callback) OnClosedAd = std::move(callback);
}

void AdManager::ShowInterstitialAd() {
  if (randomInterstitial) randomInterstitial->ShowAd();
  else engine::LogError("the interstitial has no controller");
}

void AdManager::RewardedAdClosed() {
  engine::LogInfo("close index " + std::to_string(_rewardedAdIndex));
  // A copy: the callback may ask for the next advertisement and replace itself.
  if (auto callback = OnClosedAd) callback(_rewardedAdIndex);
  if (auto* slot = RewardedSlot(_rewardedAdIndex); slot && *slot) (*slot)->LoadAd();
}

void AdManager::InterstitialAdClosed() {
  // Passing the same handler again makes every close load the next interstitial.
  if (randomInterstitial) randomInterstitial->LoadAd(Bound(&AdManager::InterstitialAdClosed));
}

// Returning a pointer to the Ref lets callers tell an unknown index, which gives null, from a slot
// whose controller is missing, which gives an empty Ref.
engine::Ref<engine::ads::RewardedAdController>* AdManager::RewardedSlot(int index) {
  if (index == 0) return &rewardedInGameIcon;
  if (index == 1) return &rewardedInGameShuffle;
  return nullptr;
}

// The Ref is resolved when the callback runs, not when it is made, so a call that arrives after
// the manager is gone does nothing.
std::function<void()> AdManager::Bound(void (AdManager::*member)()) {
  return [self = engine::Ref<AdManager>(this), member] {
    if (AdManager* manager = self.Get()) (manager->*member)();
  };
}
