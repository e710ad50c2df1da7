#pragma once
// Runs frames of a context until a condition holds or a wall-clock limit passes (network replies
// take real time even though the frames are virtual).
#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/Context.h"

namespace testing_http {

inline bool RunFramesUntil(engine::Context& ctx, const std::function<bool()>& done, double limitSeconds = 10) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    ctx.Frame(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

inline void RunFrames(engine::Context& ctx, int frames) {
  for (int i = 0; i < frames; ++i) {
    ctx.Frame(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace testing_http
