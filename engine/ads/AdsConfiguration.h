#pragma once
// How the game asks the ads service to behave, set once before initialisation.
#include <string>
#include <vector>

namespace engine::ads {

struct AdsConfiguration {
  // Devices that receive test advertisements: identifiers, or the marker "SIMULATOR".
  std::vector<std::string> testDeviceIds;
  // Events come back on the main thread (in the Deliver phase of a frame).
  bool deliverOnMainThread = true;
  // The application pauses while an advertisement covers it, where the platform can do that.
  bool pauseWhileShown = true;
};

inline constexpr const char* kSimulatorDevice = "SIMULATOR";

}  // namespace engine::ads
