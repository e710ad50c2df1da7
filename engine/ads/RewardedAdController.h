#pragma once
// A rewarded-advertisement slot: the player watches an advertisement to earn a reward.
#include <functional>
#include <string>

#include "engine/ads/AdSlotController.h"

namespace engine::ads {

class RewardedAdController : public AdSlotController {
 public:
  RewardedAdController() : AdSlotController(AdKind::Rewarded) {}

  // Loads one advertisement; `onClosed`, when given, runs when it is closed after being shown.
  void LoadAd(std::function<void()> onClosed = nullptr);
  // Shows the loaded advertisement; `onReward` runs once the player has earned the reward.
  // Without a loaded advertisement an error is logged and nothing happens. Returns why the
  // service refused to show it, or an empty string.
  [[nodiscard]] std::string ShowAd(std::function<void()> onReward);
};

}  // namespace engine::ads
