/*
 * Simulates playback with a clock alone: Play works out when a voice will end, and Update advances
 * now_ and drops the voices whose end has passed. Time stands still between updates, so the
 * queries give steady answers within a frame.
 */
#include "engine/audio/NullAudioBackend.h"

#include <limits>

namespace engine::audio {

VoiceId NullAudioBackend::Play(const PlayRequest& request) {
  if (!request.clip) return 0;
  ++next_;
  if (recordLimit_ > 0) {
    // Reached only with a limit above 0, so the deque is not empty when its oldest entry goes.
    if (plays_.size() == recordLimit_) plays_.pop_front();
    plays_.push_back({request.clip->Path(), request.volume, request.loop, request.pitch, now_, next_});
  }
  // A pitch of 0 or less counts as 1, which keeps the division valid. A 2-second clip at pitch 2
  // started at 3 ends at 4.
  double speed = request.pitch > 0 ? request.pitch : 1;
  double end = request.loop ? std::numeric_limits<double>::infinity() : now_ + request.clip->Length() / speed;
  voices_[next_] = {end, request.volume};
  return next_;
}

void NullAudioBackend::Record(std::size_t limit) {
  recordLimit_ = limit;
  while (plays_.size() > recordLimit_) plays_.pop_front();
}

void NullAudioBackend::StopRecording() {
  recordLimit_ = 0;
  plays_.clear();
}

void NullAudioBackend::Update(float realSeconds) {
  now_ += realSeconds;
  std::erase_if(voices_, [this](const auto& v) { return v.second.end <= now_; });
}

void NullAudioBackend::Stop(VoiceId voice) { voices_.erase(voice); }

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && now_ < it->second.end;
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume, float) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

float NullAudioBackend::VolumeOf(VoiceId voice) const {
  return IsPlaying(voice) ? voices_.at(voice).volume : -1;
}

int NullAudioBackend::PlayingCount() const {
  int n = 0;
  // A clip of length 0 stays in the map until the next update, so the end is checked here too.
  for (const auto& [id, v] : voices_)
    if (now_ < v.end) ++n;
  return n;
}

}  // namespace engine::audio
