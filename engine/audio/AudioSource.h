#pragma once
// Plays a clip. Changes of volume apply to the sound already playing from the next frame on;
// clip, pitch and loop apply from the next Play. A source stops when it is disabled, its object
// deactivated or destroyed. Without an audio service in the context nothing sounds.
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine::audio {

class AudioSource : public Component {
 public:
  AudioClipPtr clip;
  float volume = 1;        // 0..1
  float pitch = 1;         // playback speed
  bool loop = false;
  float spatialBlend = 0;  // 0: flat, 1: fully positioned relative to the listener
  bool playOnAwake = false;

  // From the clip's start, cutting off whatever this source played.
  void Play();
  void Stop();
  bool IsPlaying() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  VoiceId voice_ = 0;
};

}  // namespace engine::audio
