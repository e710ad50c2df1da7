#pragma once
// Instruments and building blocks for the sounds: each call renders one note or hit as mono
// samples, the tail included, at `kRate`.
#include <cstdint>
#include <vector>

namespace assetgen::synth {

constexpr int kRate = 44100;
using Samples = std::vector<float>;

float MidiToHz(float midi);

// A second-order filter (the RBJ cookbook forms).
class Biquad {
 public:
  static Biquad LowPass(float hz, float q = 0.707f);
  static Biquad HighPass(float hz, float q = 0.707f);
  static Biquad BandPass(float hz, float q);
  float operator()(float x);

 private:
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Notes: `hold` seconds of key-down, `velocity` 0..1.
Samples EPiano(float hz, float hold, float velocity);     // FM electric piano
Samples Pluck(float hz, float hold, float velocity, std::uint32_t seed);  // nylon string
Samples Bass(float hz, float hold, float velocity);       // round electric bass
Samples Pad(float hz, float hold, float velocity);        // warm, slow strings
Samples Marimba(float hz, float velocity);                // wooden bar
Samples Bell(float hz, float velocity, float decay = 1.6f);  // small bell, glassy

// Percussion and noises.
Samples Kick(float velocity);
Samples Shaker(float velocity, std::uint32_t seed);
Samples Rim(float velocity);
Samples Brush(float velocity, std::uint32_t seed);
// Sum of decaying sine partials, the sound of a struck object: hz, amplitude, decay seconds.
struct Partial {
  float hz, amplitude, decay;
};
Samples Modal(const std::vector<Partial>& partials, float seconds);
// Filtered noise with an attack and an exponential decay.
Samples NoiseBurst(Biquad filter, float attack, float decay, float seconds, std::uint32_t seed);
// A sine sliding from `fromHz` to `toHz` (exponentially) under an exponential decay.
Samples Chirp(float fromHz, float toHz, float slide, float decay, float seconds);

// Adds `src` × gain into `dst` starting at sample `at`; with `wrap` the overflow continues at the start.
void AddInto(Samples& dst, const Samples& src, std::size_t at, float gain, bool wrap = false);

}  // namespace assetgen::synth
