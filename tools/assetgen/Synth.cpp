/*
 * Renders single notes and hits by computing each sample from its time t in seconds. Tonal
 * instruments add or modulate sines, the plucked string circulates noise through a short delay
 * line, and percussion is built from decaying partials, filtered noise or both. `Envelope` shapes
 * the level of many of them, and `FramesFor` sets the length of each buffer. No state outlives a
 * call, since filters, phases and random generators are local or passed by value. `AddInto` then
 * mixes the rendered buffers into a longer one.
 */
#include "tools/assetgen/Synth.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/Rng.h"

namespace assetgen::synth {

namespace {

constexpr float kTwoPi = 6.28318530718f;

Samples Scaled(Samples s, float gain) {
  for (float& v : s) v *= gain;
  return s;
}

// Negative lengths count as zero and give an empty buffer; fractions of a frame are dropped.
std::size_t FramesFor(float seconds) { return static_cast<std::size_t>(std::max(0.f, seconds) * kRate); }

// Attack, then hold at 1 while the key is down, then release; `decay` also fades during the hold.
float Envelope(float t, float attack, float decay, float hold, float release) {
  // The decay runs from the end of the attack and the release multiplies it, so the level does not
  // jump at `hold`. Callers with no key to lift pass a hold of 1e9, which keeps the release from
  // starting.
  float e = t < attack ? t / attack : std::exp(-(t - attack) / decay);
  if (t > hold) e *= std::exp(-(t - hold) / release);
  return e;
}

}  // namespace

// Note 69 is 440 Hz and 12 steps double it, so 81 gives 880; fractional notes work too.
float MidiToHz(float midi) { return 440.f * std::pow(2.f, (midi - 69) / 12.f); }

// Dividing the coefficients by a0 here spares `operator()` a division per sample. At 0 Hz the gain
// is 1. `hz` has to stay below kRate / 2.
Biquad Biquad::LowPass(float hz, float q) {
  Biquad f;
  const float w = kTwoPi * hz / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
  f.b0_ = (1 - c) / 2 / a0, f.b1_ = (1 - c) / a0, f.b2_ = (1 - c) / 2 / a0;
  f.a1_ = -2 * c / a0, f.a2_ = (1 - alpha) / a0;
  return f;
}

Biquad Biquad::HighPass(float hz, float q) {
  Biquad f;
  const float w = kTwoPi * hz / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
  // These three sum to zero, so a constant offset is removed.
  f.b0_ = (1 + c) / 2 / a0, f.b1_ = -(1 + c) / a0, f.b2_ = (1 + c) / 2 / a0;
  f.a1_ = -2 * c / a0, f.a2_ = (1 - alpha) / a0;
  return f;
}

Biquad Biquad::BandPass(float hz, float q) {
  Biquad f;
  const float w = kTwoPi * hz / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
  f.b0_ = alpha / a0, f.b1_ = 0, f.b2_ = -alpha / a0;
  f.a1_ = -2 * c / a0, f.a2_ = (1 - alpha) / a0;
  return f;
}

float Biquad::operator()(float x) {
  const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // The older values must be moved before the newer ones are overwritten, or both delays would
  // hold the same sample.
  x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
  return y;
}

Samples EPiano(float hz, float hold, float velocity) {
  const float release = 0.25f, decay = 1.4f;
  Samples out(FramesFor(std::min(hold + 1.2f, 4.f)));
  Biquad tone = Biquad::LowPass(std::min(6000.f, hz * 10));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) / kRate;
    // The modulation depth sets the brightness: at velocity 1 it starts at 2.25 and sinks towards
    // 0.25, so hard notes begin bright and mellow as they ring.
    const float index = (0.4f + 1.6f * velocity) * std::exp(-t / 0.45f) + 0.25f;
    const float mod = index * std::sin(kTwoPi * hz * t);
    const float bark = 0.12f * velocity * std::exp(-t / 0.03f) * std::sin(kTwoPi * hz * 7 * t);
    const float v = std::sin(kTwoPi * hz * t + mod) + 0.25f * std::sin(kTwoPi * hz * 2 * t) * std::exp(-t / 0.3f) + bark;
    out[i] = tone(v * Envelope(t, 0.004f, decay, hold, release) * velocity);
  }
  return out;
}

Samples Pluck(float hz, float hold, float velocity, std::uint32_t seed) {
  Rng rng(seed);
  // One trip round the delay line is one cycle: 440 Hz gives 100 samples. At least 2 are kept for
  // very high notes.
  const std::size_t period = std::max<std::size_t>(2, static_cast<std::size_t>(kRate / hz));
  std::vector<float> line(period);
  Biquad soften = Biquad::LowPass(std::min(5000.f, hz * 8));
  for (float& v : line) v = soften(rng.Range(-1, 1));
  Samples out(FramesFor(std::min(hold + 0.4f, 3.f)));
  std::size_t pos = 0;
  float prev = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) / kRate;
    const float damping = t > hold ? 0.93f : 0.996f;  // a lifted finger mutes the string
    const float cur = line[pos];
    // Averaging neighbouring samples wears down high overtones faster than low ones, as on a real
    // string, and the damping factor shortens the whole ring.
    line[pos] = damping * 0.5f * (cur + prev);
    prev = cur;
    pos = (pos + 1) % period;
    out[i] = cur * velocity * std::min(1.f, t / 0.002f);
  }
  return out;
}

Samples Bass(float hz, float hold, float velocity) {
  Samples out(FramesFor(hold + 0.3f));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) / kRate;
    const float v = std::sin(kTwoPi * hz * t) + 0.35f * std::sin(kTwoPi * 2 * hz * t) * std::exp(-t / 0.2f) +
                    0.1f * std::sin(kTwoPi * 3 * hz * t) * std::exp(-t / 0.08f);
    // tanh rounds the peaks before the envelope is applied, so the tone keeps its colour as it
    // fades.
    out[i] = std::tanh(1.3f * v) * Envelope(t, 0.006f, 1.2f, hold, 0.06f) * velocity;
  }
  return out;
}

Samples Pad(float hz, float hold, float velocity) {
  const float attack = 0.6f, release = 1.2f;
  Samples out(FramesFor(hold + 3 * release));
  const float detune[3] = {-0.004f, 0.f, 0.0045f};
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) / kRate;
    float v = 0;
    for (float d : detune) {
      for (int h = 1; h <= 5; ++h) {
        // Three slightly detuned voices of five harmonics beat against each other. The phase
        // offsets keep the sines from starting in step.
        v += std::sin(kTwoPi * hz * (1 + d) * h * t + h * 0.7f + d * 900) / std::pow(float(h), 1.6f);
      }
    }
    const float swell = 0.85f + 0.15f * std::sin(kTwoPi * 0.35f * t);
    // Not `Envelope`, because the pad stays at full level while held.
    float e = std::min(1.f, t / attack);
    if (t > hold) e *= std::exp(-(t - hold) / release);
    out[i] = v / 4.5f * e * swell * velocity;
  }
  return out;
}

Samples Marimba(float hz, float velocity) {
  return Modal({{hz, 1.f * velocity, 0.55f}, {hz * 3.93f, 0.28f * velocity, 0.12f}, {hz * 9.2f, 0.08f * velocity, 0.03f}},
               1.6f);
}

Samples Bell(float hz, float velocity, float decay) {
  Samples out(FramesFor(decay * 3));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) / kRate;
    // The 3.5 ratio is not a whole number, so the overtones are inharmonic, like those of metal.
    const float mod = 2.2f * std::exp(-t / (decay * 0.35f)) * std::sin(kTwoPi * hz * 3.5f * t);
    const float v = std::sin(kTwoPi * hz * t + mod) + 0.3f * std::sin(kTwoPi * hz * 2.76f * t) * std::exp(-t / (decay * 0.3f));
    out[i] = v * Envelope(t, 0.002f, decay, 1e9f, 1) * velocity * 0.8f;
  }
  return out;
}

Samples Kick(float velocity) {
  Samples out(FramesFor(0.45f));
  float phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) / kRate;
    // The pitch falls from 128 to 48 Hz, so phase is summed step by step; sin(2π × hz × t) would
    // bend the pitch wrongly while hz changes.
    phase += kTwoPi * (48 + 80 * std::exp(-t / 0.035f)) / kRate;
    out[i] = std::sin(phase) * Envelope(t, 0.002f, 0.22f, 1e9f, 1) * velocity;
  }
  return out;
}

Samples Shaker(float velocity, std::uint32_t seed) {
  return Scaled(NoiseBurst(Biquad::HighPass(6500), 0.006f, 0.045f, 0.2f, seed), velocity);
}

Samples Rim(float velocity) {
  Samples out = Modal({{1750, 0.6f, 0.02f}, {3150, 0.3f, 0.012f}}, 0.1f);
  // The fixed seed and the 0.05 s length add a short click at the front of the 0.1 s body.
  AddInto(out, NoiseBurst(Biquad::BandPass(2500, 2), 0.0005f, 0.008f, 0.05f, 5), 0, 0.8f);
  return Scaled(out, velocity);
}

Samples Brush(float velocity, std::uint32_t seed) {
  return Scaled(NoiseBurst(Biquad::BandPass(1800, 0.7f), 0.01f, 0.12f, 0.45f, seed), velocity);
}

Samples Modal(const std::vector<Partial>& partials, float seconds) {
  Samples out(FramesFor(seconds));
  for (const Partial& p : partials) {
    for (std::size_t i = 0; i < out.size(); ++i) {
      const float t = float(i) / kRate;
      // The 0.8 ms ramp avoids a click at the start. Amplitudes are summed without limiting.
      out[i] += p.amplitude * std::sin(kTwoPi * p.hz * t) * std::exp(-t / p.decay) * std::min(1.f, t / 0.0008f);
    }
  }
  return out;
}

Samples NoiseBurst(Biquad filter, float attack, float decay, float seconds, std::uint32_t seed) {
  Rng rng(seed);
  Samples out(FramesFor(seconds));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) / kRate;
    out[i] = filter(rng.Range(-1, 1)) * Envelope(t, attack, decay, 1e9f, 1);
  }
  return out;
}

Samples Chirp(float fromHz, float toHz, float slide, float decay, float seconds) {
  Samples out(FramesFor(seconds));
  float phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) / kRate;
    // After `slide` seconds 37% of the gap is left: 200 to 1000 Hz with slide 0.1 is at about 706
    // Hz when t = 0.1.
    const float hz = toHz + (fromHz - toHz) * std::exp(-t / slide);
    phase += kTwoPi * hz / kRate;
    out[i] = std::sin(phase) * Envelope(t, 0.002f, decay, 1e9f, 1);
  }
  return out;
}

void AddInto(Samples& dst, const Samples& src, std::size_t at, float gain, bool wrap) {
  for (std::size_t i = 0; i < src.size(); ++i) {
    std::size_t j = at + i;
    if (j >= dst.size()) {
      // `dst` does not grow, so without `wrap` the rest is dropped. The empty check also keeps the
      // modulo below from dividing by zero.
      if (!wrap || dst.empty()) break;
      // With 10 samples in `dst`, at = 8 and 5 in `src`, the indices are 8, 9, 0, 1, 2.
      j %= dst.size();
    }
    dst[j] += src[i] * gain;
  }
}

}  // namespace assetgen::synth
