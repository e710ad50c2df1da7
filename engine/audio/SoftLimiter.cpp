#include "engine/audio/SoftLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

SoftLimiter::SoftLimiter(int sampleRate, float knee, float ceiling, float releaseSeconds)
    : knee_(knee), ceiling_(ceiling),
      release_(std::exp(-1.0f / (std::max(releaseSeconds, 1e-4f) * static_cast<float>(std::max(sampleRate, 1))))) {}

// Continuous with slope 1 at the knee, at most the ceiling for every level.
float SoftLimiter::Curve(float level) const {
  const float room = ceiling_ - knee_;
  return knee_ + room * std::tanh((level - knee_) / room);
}

void SoftLimiter::Process(float* samples, std::size_t frames, int channels) {
  for (std::size_t f = 0; f < frames; ++f) {
    float* frame = samples + f * static_cast<std::size_t>(channels);
    float peak = 0;
    for (int c = 0; c < channels; ++c) peak = std::max(peak, std::abs(frame[c]));
    envelope_ = std::max(peak, envelope_ * release_);
    if (envelope_ <= knee_) continue;
    // Every sample of the frame is at most the envelope, so it lands at most on Curve(envelope);
    // the clamp only takes off what rounding adds.
    const float gain = Curve(envelope_) / envelope_;
    for (int c = 0; c < channels; ++c) frame[c] = std::clamp(frame[c] * gain, -ceiling_, ceiling_);
  }
}

}  // namespace engine::audio
