#pragma once
// The ads service the game talks to: configuration, initialisation, and full-screen
// advertisements that are loaded, then shown once. Every answer and event is delivered on the
// main thread in a frame after the one that caused it (the context's Deliver phase). A request
// made with an owner ends without a call once the owner is destroyed.
//
// The context's service is found with AdsService::In(context); without one, the built-in
// provider is installed (BuiltInAdsProvider.h), its mode taken from the "adsMode" setting.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/ads/AdsConfiguration.h"
#include "engine/ads/InitializationStatus.h"
#include "engine/core/Context.h"
#include "engine/core/Object.h"

namespace engine::ads {

using AdId = std::uint64_t;

enum class AdKind { Rewarded, Interstitial };

// "rewarded" or "interstitial".
const char* AdKindName(AdKind kind);

// What a shown advertisement reports.
struct AdEvents {
  std::function<void()> onEarnedReward;  // rewarded only: it was watched to the end
  std::function<void()> onClosed;        // the player closed it, with or without the reward
};

class AdsService {
 public:
  // Receives the status, or none when initialisation failed.
  using InitializationCallback = std::function<void(const InitializationStatus* status)>;
  // Receives an empty string when the advertisement is loaded, else why it is not.
  using LoadCallback = std::function<void(const std::string& error)>;

  virtual ~AdsService() = default;

  static AdsService& In(Context& context);

  virtual void Configure(const AdsConfiguration& configuration) = 0;
  virtual void Initialize(InitializationCallback onComplete, const Object* owner = nullptr) = 0;
  // Starts loading one advertisement of `adUnit`; the id names it from now on.
  virtual AdId Load(AdKind kind, const std::string& adUnit, LoadCallback onLoaded, const Object* owner = nullptr) = 0;
  // Shows a loaded advertisement, which is then used up. Returns why the request cannot be made
  // (nothing is shown and the advertisement stays loaded), or an empty string once it is taken.
  [[nodiscard]] virtual std::string Show(AdId ad, AdEvents events, const Object* owner = nullptr) = 0;
  // Forgets an advertisement that is loading or loaded: its answer never comes. One that is on
  // the screen is not affected.
  virtual void Destroy(AdId ad) = 0;
};

}  // namespace engine::ads
