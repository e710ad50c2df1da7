/*
 * Keeps the listener registered with the context's AudioSystem while it is enabled; without a
 * system nothing happens.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine::audio {

void AudioListener::OnEnable() {
  if (auto* system = GetContext().Find<AudioSystem>()) system->Add(this);
}

void AudioListener::OnDisable() {
  if (auto* system = GetContext().Find<AudioSystem>()) system->Remove(this);
}

}  // namespace engine::audio
