/*
 * A slot holds one service advertisement at a time, from Loading to Loaded and back to Empty once
 * it is shown or fails. The service answers in a later frame, so ad_ already holds the new id when
 * a failure clears it.
 */
#include "engine/ads/AdSlotController.h"

#include "engine/core/Log.h"

namespace engine::ads {

void AdSlotController::RequestLoad(std::function<void()> onClosed) {
  AdsService& service = AdsService::In(GetContext());
  // Dropping the old advertisement first keeps its late answer from changing the state of the new
  // load.
  if (ad_) service.Destroy(ad_);
  onClosed_ = std::move(onClosed);
  state_ = SlotState::Loading;
  ad_ = service.Load(kind_, adUnitId, [this](const std::string& error) {
    if (error.empty()) {
      state_ = SlotState::Loaded;
      return;
    }
    LogError(std::string(AdKindName(kind_)) + " ad of " + adUnitId + " failed to load: " + error);
    state_ = SlotState::Empty;
    ad_ = 0;
  }, this);
}

std::string AdSlotController::RequestShow(std::function<void()> onReward) {
  if (state_ != SlotState::Loaded) {
    LogError(std::string(AdKindName(kind_)) + " ad of " + adUnitId + " is not ready to be shown");
    return "";
  }
  // onClosed_ is copied, since a refusal keeps the advertisement loaded for another try.
  AdEvents events{std::move(onReward), onClosed_};
  std::string refused = AdsService::In(GetContext()).Show(ad_, std::move(events), this);
  if (!refused.empty()) return refused;
  state_ = SlotState::Empty;
  ad_ = 0;
  onClosed_ = nullptr;
  return "";
}

void AdSlotController::OnDestroy() {
  // Find, not In: a slot going with its scene must not install a service.
  if (AdsService* service = GetContext().Find<AdsService>(); service && ad_) service->Destroy(ad_);
}

}  // namespace engine::ads
