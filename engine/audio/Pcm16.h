#pragma once
// Signed 16-bit samples, as the sound device and WAV files take them, and floats of full scale 1.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::audio {

inline float FromPcm16(std::int16_t sample) { return static_cast<float>(sample) / 32768.0f; }

inline std::int16_t ToPcm16(float sample) {
  return static_cast<std::int16_t>(std::lround(std::clamp(sample * 32768.0f, -32768.0f, 32767.0f)));
}

}  // namespace engine::audio
