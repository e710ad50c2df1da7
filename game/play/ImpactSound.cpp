/*
 * Turns the speed of a blow into a volume and plays the knock only above zero.
 */
#include "game/play/ImpactSound.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "game/core/AudioManager.h"

namespace ImpactSound {

float VolumeForSpeed(float speed) {
  // The negated test also makes a NaN speed silent.
  if (!(speed > kSilentBelow)) return 0;
  // At 2.075 m/s: 1.925 / 3.85 = 0.5.
  return std::min(1.0f, (speed - kSilentBelow) / (kFullFrom - kSilentBelow));
}

void Play(engine::Context& ctx, float speed) {
  const float volume = VolumeForSpeed(speed);
  if (volume <= 0) return;
  if (auto* audio = ctx.Find<engine::audio::AudioSystem>()) audio->SetVoiceLimit(kPath, kMostAtOnce);
  AudioManager::Instance().play_sfx(kPath, {0, 0, 0}, volume, true, 1.0f, 0.0f);
}

}  // namespace ImpactSound
