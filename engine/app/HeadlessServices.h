#pragma once
// The services of a run without a window: a renderer that builds and draws nothing (textures are
// never decoded) and sound that opens no device (it records what was played, or, given a mix
// file, mixes in software into that file).
#include <string>

#include "engine/core/Context.h"

namespace engine::app {

// Empty, or why the mix file cannot be written.
std::string ProvideHeadlessServices(Context& ctx, const std::string& resourcesRoot, const std::string& mixFile = {});

}  // namespace engine::app
