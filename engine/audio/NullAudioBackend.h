#pragma once
// The headless backend: opens no device. A voice plays for its clip's length divided by its pitch
// (for ever when looping, until stopped), counted in the seconds the context's frames report, so
// a test can keep every source busy by advancing virtual time. Plays are recorded only while a
// test asks for it, and only the newest ones up to a bound, so a long run's memory stays flat.
#include <cstddef>
#include <deque>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace engine::audio {

struct PlayRecord {
  std::string path;
  float volume;
  bool loop;
  float pitch;
  double time;  // seconds since the backend started
  VoiceId voice;
};

class NullAudioBackend : public AudioBackend {
 public:
  VoiceId Play(const PlayRequest& request) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetVolume(VoiceId voice, float volume, float pan) override;
  void Update(float realSeconds) override;

  static constexpr std::size_t kDefaultRecordLimit = 4096;
  // Starts keeping plays: the newest `limit` of them.
  void Record(std::size_t limit = kDefaultRecordLimit);
  void StopRecording();
  const std::deque<PlayRecord>& Plays() const { return plays_; }
  void ClearPlays() { plays_.clear(); }
  // Volume a voice plays at now (after later changes); -1 for a voice that is over.
  float VolumeOf(VoiceId voice) const;
  int PlayingCount() const;

 private:
  struct Voice {
    double end;  // seconds; infinite when looping
    float volume;
  };
  std::deque<PlayRecord> plays_;
  std::size_t recordLimit_ = 0;  // 0: not recording
  std::unordered_map<VoiceId, Voice> voices_;
  VoiceId next_ = 0;
  double now_ = 0;
};

}  // namespace engine::audio
