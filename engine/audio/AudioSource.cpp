/*
 * Ties a component to one backend voice through voice_, where 0 means none, and reaches the
 * backend through the context's AudioSystem.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"

namespace engine::audio {

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::OnEnable() {
  if (auto* system = GetContext().Find<AudioSystem>()) system->Add(this);
}

void AudioSource::OnDisable() {
  Stop();
  if (auto* system = GetContext().Find<AudioSystem>()) system->Remove(this);
}

void AudioSource::Play() {
  auto* system = GetContext().Find<AudioSystem>();
  if (!system) return;
  // Comes before the clip check, so playing with no clip still silences the old sound.
  Stop();
  if (!clip || !IsActiveAndEnabled()) return;
  PlayRequest request{clip, 1, pitch, loop, 0};
  // Mixed before Start, which compares this volume with the other sources' under a voice limit.
  system->Mix(*this, request.volume, request.pan);
  voice_ = system->Start(*this, request);
}

void AudioSource::Stop() {
  if (voice_ == 0) return;
  if (auto* system = GetContext().Find<AudioSystem>()) system->Backend().Stop(voice_);
  voice_ = 0;
}

bool AudioSource::IsPlaying() const {
  auto* system = GetContext().Find<AudioSystem>();
  return voice_ != 0 && system && system->Backend().IsPlaying(voice_);
}

}  // namespace engine::audio
