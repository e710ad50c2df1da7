#pragma once
// What the ads service reports once it has initialised: the state of each mediation adapter.
#include <string>
#include <vector>

namespace engine::ads {

enum class AdapterState { NotReady, Ready };

// "NotReady" or "Ready".
const char* AdapterStateName(AdapterState state);

struct AdapterStatus {
  std::string name;
  AdapterState state = AdapterState::NotReady;
  std::string description;
};

struct InitializationStatus {
  std::vector<AdapterStatus> adapters;
};

}  // namespace engine::ads
