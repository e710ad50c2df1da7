#pragma once
// A clip's samples in memory, for mixing in software.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::audio {

struct DecodedClip {
  int frequency = 0;
  int channels = 0;
  std::vector<float> samples;  // interleaved, full scale 1

  std::size_t Frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
  // Null when the file cannot be decoded (WAV files of other than 8- or 16-bit PCM among them).
  static std::shared_ptr<const DecodedClip> Decode(const AudioClip& clip);
};

}  // namespace engine::audio
