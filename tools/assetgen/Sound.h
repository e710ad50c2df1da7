#pragma once
// A sampled sound: interleaved float samples in -1..1.
#include <vector>

namespace assetgen {

struct Sound {
  int rate = 44100;
  int channels = 1;
  std::vector<float> samples;

  double Seconds() const { return samples.size() / double(rate * channels); }
  std::size_t Frames() const { return samples.size() / channels; }
};

// Scales so that the loudest 50 ms window has the given RMS, then limits peaks to `peak`.
void Normalise(Sound& sound, float targetRms, float peak);
// Short fades at both ends so that an effect never starts or stops with a click.
void FadeEdges(Sound& sound, double fadeInSeconds, double fadeOutSeconds);

}  // namespace assetgen
