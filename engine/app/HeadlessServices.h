#pragma once
// The services of a run without a window: a renderer that builds and draws nothing (textures are
// never decoded) and sound that opens no device (it records what was played).
#include <string>

#include "engine/core/Context.h"

namespace engine::app {

void ProvideHeadlessServices(Context& ctx, const std::string& resourcesRoot);

}  // namespace engine::app
