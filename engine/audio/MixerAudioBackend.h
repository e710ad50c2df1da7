#pragma once
// The SDL2_mixer backend: opens the sound device (SDL_AUDIODRIVER picks the driver; "dummy"
// plays into nothing) and plays each voice on a mixer channel, adding channels when all are busy.
// Pitch other than 1 plays a resampled copy of the clip, made once per clip and pitch.
// Clips are held at a quarter of their level so that SDL_mixer's sum of the channels has room
// above full scale; the finished mix is brought back up and through the soft limiter, which is
// where loud moments are tamed instead of clipped. The mix can also be written to a WAV file.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoftLimiter.h"
#include "engine/audio/WavFileWriter.h"

struct Mix_Chunk;

namespace engine::audio {

class MixerAudioBackend : public AudioBackend {
 public:
  // Null (with `error` filled) when no sound device can be opened, or `mixFile` (when given)
  // cannot be written.
  [[nodiscard]] static std::unique_ptr<MixerAudioBackend> Open(std::string& error, const std::string& mixFile = {});
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  VoiceId Play(const PlayRequest& request) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetVolume(VoiceId voice, float volume, float pan) override;
  void Update(float realSeconds) override;

  // Clips whose samples are held now (released ones are dropped at the next update).
  std::size_t ChunkCount() const { return chunks_.size(); }

 private:
  MixerAudioBackend() = default;
  struct Chunk {
    std::weak_ptr<AudioClip> owner;
    Mix_Chunk* chunk;
  };
  Mix_Chunk* ChunkFor(const AudioClipPtr& clip, float pitch);
  int ChannelOf(VoiceId voice) const;
  int FreeChannel();
  // On the sound device's thread: the finished mix of one buffer.
  static void PostMix(void* self, unsigned char* stream, int bytes);

  std::map<std::pair<const AudioClip*, int>, Chunk> chunks_;  // by clip and pitch in hundredths
  std::vector<VoiceId> channelVoice_;                        // voice on each channel
  VoiceId next_ = 0;
  int frequency_ = 0, channels_ = 0;
  unsigned short format_ = 0;
  // Touched only by the device's thread once the device runs.
  std::unique_ptr<SoftLimiter> limiter_;
  std::unique_ptr<WavFileWriter> file_;
  std::vector<float> mix_;
};

}  // namespace engine::audio
