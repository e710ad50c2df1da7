#pragma once
// The interstitial-advertisement slot: a full-screen advertisement between screens, no reward.
#include <functional>

#include "engine/ads/AdSlotController.h"

namespace engine::ads {

class InterstitialAdController : public AdSlotController {
 public:
  InterstitialAdController() : AdSlotController(AdKind::Interstitial) {}

  // Loads one advertisement; `onClosed` runs when it is closed after being shown.
  void LoadAd(std::function<void()> onClosed);
  // Shows the loaded advertisement if there is one; a refusal of the service is logged.
  void ShowAd();
};

}  // namespace engine::ads
