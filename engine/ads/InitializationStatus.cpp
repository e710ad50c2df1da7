/*
 * Turns an adapter state into text; all but Ready read NotReady.
 */
#include "engine/ads/InitializationStatus.h"

namespace engine::ads {

const char* AdapterStateName(AdapterState state) { return state == AdapterState::Ready ? "Ready" : "NotReady"; }

}  // namespace engine::ads
