/*
 * Passes requests to the slot base; a refused show is returned to the caller, not logged.
 */
#include "engine/ads/RewardedAdController.h"

namespace engine::ads {

void RewardedAdController::LoadAd(std::function<void()> onClosed) { RequestLoad(std::move(onClosed)); }

std::string RewardedAdController::ShowAd(std::function<void()> onReward) { return RequestShow(std::move(onReward)); }

}  // namespace engine::ads
