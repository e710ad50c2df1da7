#pragma once
// One advertisement slot of an ad unit, on a scene object: it loads an advertisement through the
// context's ads service and shows it once; a new load is needed before it can show again. Its
// requests end quietly with it. The base of the rewarded and interstitial controllers.
#include <functional>
#include <string>

#include "engine/ads/AdsService.h"
#include "engine/core/Component.h"

namespace engine::ads {

class AdSlotController : public Component {
 public:
  enum class SlotState { Empty, Loading, Loaded };

  std::string adUnitId;

  SlotState State() const { return state_; }
  bool IsLoaded() const { return state_ == SlotState::Loaded; }

 protected:
  explicit AdSlotController(AdKind kind) : kind_(kind) {}

  // Starts loading, dropping an advertisement still loading or loaded. `onClosed`, when given,
  // runs when the advertisement of this load is closed after being shown.
  void RequestLoad(std::function<void()> onClosed);
  // With an advertisement loaded: asks the service to show it, and returns the service's refusal
  // (the advertisement stays loaded) or an empty string. Without one: logs an error and returns
  // an empty string; nothing is shown and nothing will be called.
  [[nodiscard]] std::string RequestShow(std::function<void()> onReward);

  void OnDestroy() override;

 private:
  AdKind kind_;
  SlotState state_ = SlotState::Empty;
  AdId ad_ = 0;
  std::function<void()> onClosed_;
};

}  // namespace engine::ads
