// quorvella-mix-level FILE.wav: how loud a recorded mix got. Prints one JSON object: its length,
// the peak (of full scale, and in dBFS), the samples at full scale and the tenth-of-a-second
// windows that hold any.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/DecodedClip.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: quorvella-mix-level FILE.wav\n", stderr);
    return 2;
  }
  auto clip = engine::audio::AudioClip::Load(argv[1], "mix");
  auto mix = clip ? engine::audio::DecodedClip::Decode(*clip) : nullptr;
  if (!mix) {
    std::fprintf(stderr, "quorvella-mix-level: %s is no readable WAV or Ogg file\n", argv[1]);
    return 1;
  }
  constexpr float kFullScale = 32767.0f / 32768.0f;  // the largest positive 16-bit sample
  const auto window = static_cast<std::size_t>(mix->frequency / 10) * static_cast<std::size_t>(mix->channels);
  float peak = 0;
  long long fullScale = 0, windows = 0, windowsAtFullScale = 0;
  for (std::size_t start = 0; start < mix->samples.size(); start += window, ++windows) {
    long long before = fullScale;
    for (std::size_t i = start; i < std::min(mix->samples.size(), start + window); ++i) {
      const float level = std::abs(mix->samples[i]);
      peak = std::max(peak, level);
      fullScale += level >= kFullScale;
    }
    windowsAtFullScale += fullScale > before;
  }
  nlohmann::json out = {{"seconds", static_cast<double>(mix->Frames()) / mix->frequency},
                        {"peak", peak},
                        {"peakDbfs", peak > 0 ? 20 * std::log10(peak) : -INFINITY},
                        {"fullScaleSamples", fullScale},
                        {"windows", windows},
                        {"windowsAtFullScale", windowsAtFullScale}};
  std::puts(out.dump(2).c_str());
  return 0;
}
