#pragma once
// Keeps the final mix below full scale without the crackle of clipping. Quiet passages pass
// unchanged; above the knee the gain follows the loudest recent sample (instantly down, slowly
// back up) and bends it onto a curve that approaches the ceiling and never passes it. Both
// channels of a frame get the same gain, so the stereo image holds.
#include <cstddef>

namespace engine::audio {

class SoftLimiter {
 public:
  // Levels are fractions of full scale; release is the time the gain takes to come back by 63%.
  explicit SoftLimiter(int sampleRate, float knee = 0.6f, float ceiling = 0.95f, float releaseSeconds = 0.12f);

  // In place, `frames` interleaved frames of `channels` samples.
  void Process(float* samples, std::size_t frames, int channels);

  float Ceiling() const { return ceiling_; }
  float Knee() const { return knee_; }

 private:
  float Curve(float level) const;

  float knee_, ceiling_;
  float release_;       // per-frame decay of the envelope
  float envelope_ = 0;  // loudest recent sample, decaying
};

}  // namespace engine::audio
