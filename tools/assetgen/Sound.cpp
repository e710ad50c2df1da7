/*
 * Levels a sound in place by its loudest stretch, so that a long quiet tail does not raise the
 * gain, and ramps its ends down to silence.
 */
#include "tools/assetgen/Sound.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// Slides a 50 ms window by adding the newest square and dropping the one that leaves; at 44100 Hz
// in mono that is 2205 samples.
float LoudestWindowRms(const Sound& s) {
  const std::size_t window = static_cast<std::size_t>(s.rate * 0.05) * s.channels;
  double sum = 0, best = 0;
  for (std::size_t i = 0; i < s.samples.size(); ++i) {
    sum += double(s.samples[i]) * s.samples[i];
    if (i >= window) sum -= double(s.samples[i - window]) * s.samples[i - window];
    best = std::max(best, sum);
  }
  return static_cast<float>(std::sqrt(best / std::min(window, s.samples.size())));
}

}  // namespace

void Normalise(Sound& sound, float targetRms, float peak) {
  const float rms = LoudestWindowRms(sound);
  if (rms <= 0) return;
  const float gain = targetRms / rms;
  // Soft knee above 80% of the peak, so loud transients round off instead of clipping.
  const float knee = 0.8f * peak;
  for (float& v : sound.samples) {
    const float x = v * gain, a = std::abs(x);
    // tanh nears 1, so the level nears `peak`: with peak 1 and knee 0.8, a = 1 gives 0.8 + 0.2 ×
    // tanh(1) = 0.95.
    v = a <= knee ? x : std::copysign(knee + (peak - knee) * std::tanh((a - knee) / (peak - knee)), x);
  }
}

void FadeEdges(Sound& sound, double fadeIn, double fadeOut) {
  const std::size_t frames = sound.Frames();
  const std::size_t in = std::min(frames, static_cast<std::size_t>(fadeIn * sound.rate));
  const std::size_t out = std::min(frames, static_cast<std::size_t>(fadeOut * sound.rate));
  for (std::size_t f = 0; f < frames; ++f) {
    float g = 1;
    if (f < in) g *= float(f) / in;
    // The last frame gets a factor of 0.
    if (f + out >= frames && out > 0) g *= float(frames - 1 - f) / out;
    for (int c = 0; c < sound.channels; ++c) sound.samples[f * sound.channels + c] *= g;
  }
}

}  // namespace assetgen
