#pragma once
// What makes the sounds: SDL2_mixer on a sound device, or a recorder when headless.
#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace engine::audio {

using VoiceId = std::uint64_t;  // 0: nothing is playing

struct PlayRequest {
  AudioClipPtr clip;
  float volume = 1;  // 0..1
  float pitch = 1;   // playback speed
  bool loop = false;
  float pan = 0;     // -1 left .. 1 right
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual VoiceId Play(const PlayRequest& request) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual void SetVolume(VoiceId voice, float volume, float pan) = 0;
  // Once per frame with the real seconds that passed.
  virtual void Update(float realSeconds) = 0;
};

}  // namespace engine::audio
