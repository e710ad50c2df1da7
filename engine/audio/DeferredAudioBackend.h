#pragma once
// A sound device opened on a thread of its own, so the first frames never wait for it (finding
// no device can take a tenth of a second). Until it is open, voices are kept as requests that
// play for their length as the null backend's do; once it is open (or has failed, when the null
// backend takes its place) the requests still playing start on it, at the volume last set.
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace engine::audio {

class DeferredAudioBackend : public AudioBackend {
 public:
  // Runs on another thread: the open backend, or null with `error` set.
  using Opener = std::function<std::unique_ptr<AudioBackend>(std::string& error)>;
  // Called on the frame's thread when the opener failed.
  using FailureHandler = std::function<void(const std::string& error)>;

  DeferredAudioBackend(Opener open, FailureHandler onFailure);
  ~DeferredAudioBackend() override;  // waits for the opener
  DeferredAudioBackend(const DeferredAudioBackend&) = delete;
  DeferredAudioBackend& operator=(const DeferredAudioBackend&) = delete;

  VoiceId Play(const PlayRequest& request) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetVolume(VoiceId voice, float volume, float pan) override;
  void Update(float realSeconds) override;

  // The backend in use once the opener has finished (seen in an Update), else null.
  AudioBackend* Opened() const { return backend_.get(); }

 private:
  struct Waiting {
    PlayRequest request;
    double end;  // seconds since made
  };
  void TakeOpened();

  std::future<std::unique_ptr<AudioBackend>> opening_;
  std::string error_;
  FailureHandler onFailure_;
  std::unique_ptr<AudioBackend> backend_;
  std::unordered_map<VoiceId, Waiting> waiting_;  // before the backend is there
  std::unordered_map<VoiceId, VoiceId> voices_;   // ours to the backend's
  VoiceId next_ = 0;
  double now_ = 0;
};

}  // namespace engine::audio
