/*
 * Uses the slot base without a reward callback; ShowAd returns nothing, so a refusal is logged
 * here instead.
 */
#include "engine/ads/InterstitialAdController.h"

#include "engine/core/Log.h"

namespace engine::ads {

void InterstitialAdController::LoadAd(std::function<void()> onClosed) { RequestLoad(std::move(onClosed)); }

void InterstitialAdController::ShowAd() {
  std::string refused = RequestShow(nullptr);
  if (!refused.empty()) LogError("interstitial ad of " + adUnitId + " was not shown: " + refused);
}

}  // namespace engine::ads
