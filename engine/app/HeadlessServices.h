#pragma once
// The services of a run without a window: a renderer that draws nothing and sound that opens no
// device (it records what was played).
#include <string>

#include "engine/core/Context.h"

namespace engine::app {

void ProvideHeadlessServices(Context& ctx, const std::string& resourcesRoot);

}  // namespace engine::app
