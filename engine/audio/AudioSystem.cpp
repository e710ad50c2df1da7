/*
 * Keeps the sounding voices in step with their sources and decides which sources may sound.
 * Sources and listeners add and remove themselves as they are enabled and disabled. A source's
 * Play calls Mix for its first volume and then Start; after that Update mixes it again each frame.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/ResourceFile.h"

namespace engine::audio {
namespace {
constexpr float kMinDistance = 1;    // world units: full volume up to here
constexpr float kMaxDistance = 500;  // world units: silent beyond
}  // namespace

AudioSystem::AudioSystem(Context& ctx, std::unique_ptr<AudioBackend> backend, std::string resourcesRoot)
    : ctx_(ctx), backend_(std::move(backend)), root_(std::move(resourcesRoot)) {
  hook_ = ctx_.AddHook(FramePhase::Render, [this] { Update(); });
}

// The hook's lambda holds `this`, so it has to go with the system.
AudioSystem::~AudioSystem() { ctx_.RemoveHook(hook_); }

AudioClipPtr AudioSystem::LoadClip(const std::string& path) {
  if (auto it = clips_.find(path); it != clips_.end()) return it->second;
  auto file = FindResourceFile(root_, path, {".wav", ".ogg"});
  AudioClipPtr clip = file ? AudioClip::Load(*file, path) : nullptr;
  if (clip) clips_.emplace(path, clip);
  return clip;
}

void AudioSystem::SetVoiceLimit(const std::string& path, int voices) {
  // Stored limits are above zero, which Start relies on.
  if (voices > 0) voiceLimits_[path] = voices;
  else voiceLimits_.erase(path);
}

// With a limit of 2 and voices at 0.8 and 0.3, a request at 0.5 stops the 0.3 one and plays, while
// a request at 0.3 gets 0 because a tie loses. Volumes are compared after distance is applied.
VoiceId AudioSystem::Start(AudioSource& source, const PlayRequest& request) {
  auto limit = voiceLimits_.find(request.clip->Path());
  if (limit != voiceLimits_.end()) {
    int playing = 0;
    AudioSource* quietest = nullptr;
    float quietestVolume = 0;
    for (AudioSource* other : sources_) {
      if (other == &source || !other->clip || other->clip->Path() != request.clip->Path() || !other->IsPlaying())
        continue;
      ++playing;
      float volume, pan;
      Mix(*other, volume, pan);
      if (!quietest || volume < quietestVolume) quietest = other, quietestVolume = volume;
    }
    if (playing >= limit->second) {
      if (request.volume <= quietestVolume) return 0;
      // Never null here: the limit is at least 1, so at least one playing source was counted.
      quietest->Stop();
    }
  }
  return backend_->Play(request);
}

void AudioSystem::Remove(AudioSource* source) { std::erase(sources_, source); }
void AudioSystem::Remove(AudioListener* listener) { std::erase(listeners_, listener); }

void AudioSystem::Mix(const AudioSource& source, float& volume, float& pan) const {
  volume = std::clamp(source.volume, 0.0f, 1.0f);
  pan = 0;
  AudioListener* listener = Listener();
  float blend = std::clamp(source.spatialBlend, 0.0f, 1.0f);
  if (!listener || blend <= 0) return;
  Vec3 offset = source.GetTransform().Position() - listener->GetTransform().Position();
  float distance = glm::length(offset);
  // Inverse-distance roll-off, as sound fades in the open.
  float gain = distance <= kMinDistance ? 1 : distance >= kMaxDistance ? 0 : kMinDistance / distance;
  // Blends between flat and positioned: at distance 4 the gain is 0.25, and a blend of 0.5 gives a
  // factor of 0.5 + 0.125 = 0.625.
  volume *= 1 - blend + blend * gain;
  // A source on top of the listener has no direction, and dividing by its distance would fail, so
  // it stays centred.
  if (distance > 1e-4f) pan = blend * glm::dot(offset / distance, listener->GetTransform().Right());
}

void AudioSystem::Update() {
  // The backend goes first, so voices that end in this frame are skipped below. Unscaled time
  // keeps sound at real speed when game time is slowed.
  backend_->Update(ctx_.GetTime().UnscaledDeltaTime());
  for (AudioSource* source : sources_) {
    if (source->voice_ == 0 || !backend_->IsPlaying(source->voice_)) continue;
    float volume, pan;
    Mix(*source, volume, pan);
    backend_->SetVolume(source->voice_, volume, pan);
  }
}

}  // namespace engine::audio
