#pragma once
// How a pan position splits a voice between the two speakers: the far side fades, the near side
// stays at full level (as SDL_mixer's panning does), so a centred voice keeps its volume.
#include <algorithm>

namespace engine::audio {

struct StereoGain {
  float left = 1, right = 1;
};

inline StereoGain PanGains(float pan) {
  const float p = std::clamp(pan, -1.0f, 1.0f);
  return {std::min(1.0f, 1 - p), std::min(1.0f, 1 + p)};
}

}  // namespace engine::audio
