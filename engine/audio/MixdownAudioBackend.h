#pragma once
// The headless backend that mixes: voices are mixed in software in the time the context's frames
// report, the mix goes through the soft limiter and, when a file is given, into a WAV file, so a
// test or a developer can hear and measure what a headless run sounded like. Voices end when
// their samples are played out; clips that cannot be decoded play as silence for their length.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/DecodedClip.h"
#include "engine/audio/SoftLimiter.h"
#include "engine/audio/WavFileWriter.h"

namespace engine::audio {

class MixdownAudioBackend : public AudioBackend {
 public:
  static constexpr int kFrequency = 44100;
  static constexpr int kChannels = 2;

  // `file` empty: mix into nothing. Null (with `error` filled) when the file cannot be created.
  [[nodiscard]] static std::unique_ptr<MixdownAudioBackend> Create(const std::string& file, std::string& error);

  VoiceId Play(const PlayRequest& request) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetVolume(VoiceId voice, float volume, float pan) override;
  void Update(float realSeconds) override;

  // What the limiter let through so far, in full-scale units, and the samples that reached it.
  float Peak() const { return peak_; }
  std::uint64_t FullScaleSamples() const { return fullScale_; }
  std::uint64_t FramesMixed() const { return mixed_; }

 private:
  MixdownAudioBackend() = default;
  struct Voice {
    std::shared_ptr<const DecodedClip> clip;
    double position = 0;  // in the clip's frames
    double step = 1;      // clip frames per output frame
    double silentFrames = 0;  // an undecodable clip: output frames left to wait out
    float volume = 1, pan = 0;
    bool loop = false;
  };
  std::shared_ptr<const DecodedClip> DecodedFor(const AudioClipPtr& clip);
  // Adds the voice to `mix`; false when it has ended.
  static bool MixVoice(Voice& voice, std::vector<float>& mix, std::size_t frames);
  void Emit(std::vector<float>& mix, std::size_t frames);

  std::unordered_map<VoiceId, Voice> voices_;
  std::unordered_map<std::string, std::shared_ptr<const DecodedClip>> decoded_;  // by file
  VoiceId next_ = 0;
  double seconds_ = 0;
  std::uint64_t mixed_ = 0;
  SoftLimiter limiter_{kFrequency};
  std::unique_ptr<WavFileWriter> file_;
  float peak_ = 0;
  std::uint64_t fullScale_ = 0;
  std::vector<float> mix_;
  std::vector<std::int16_t> pcm_;
};

}  // namespace engine::audio
