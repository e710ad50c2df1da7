/*
 * Plays voices through SDL_mixer channels. Open starts the audio subsystem and the device and
 * hooks in PostMix last; the destructor unhooks it first. Play turns a clip and pitch into a
 * cached chunk, takes a free channel and notes the new voice id in channelVoice_, where Stop,
 * IsPlaying and SetVolume find it again through ChannelOf. Chunks are divided by kHeadroom when
 * loaded and PostMix multiplies the sum back on the device's thread, so both ends must use the
 * same factor.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/Pcm16.h"
#include "engine/audio/StereoPan.h"
#include "engine/core/Log.h"

namespace engine::audio {
namespace {
constexpr int kInitialChannels = 16;
// With 4, a full-scale sample of 32767 is held as 8191, and four such voices sum to 32764, still
// within 16 bits.
constexpr int kHeadroom = 4;  // clips are held at 1/kHeadroom of their level

void Quieten(Mix_Chunk& chunk) {
  auto samples = reinterpret_cast<Sint16*>(chunk.abuf);
  for (std::size_t i = 0; i < chunk.alen / sizeof(Sint16); ++i) samples[i] = static_cast<Sint16>(samples[i] / kHeadroom);
}

// Hundredths, so nearly equal pitches share one copy: 1.004 gives 100, the plain clip. The clamp
// bounds the keys to 10 to 400.
int PitchKey(float pitch) { return static_cast<int>(std::lround(std::clamp(pitch, 0.1f, 4.0f) * 100)); }

// A copy of a signed 16-bit interleaved chunk played `pitch` times faster (linear resampling).
Mix_Chunk* Resampled(const Mix_Chunk& source, int channels, float pitch) {
  auto in = reinterpret_cast<const Sint16*>(source.abuf);
  std::size_t frames = source.alen / sizeof(Sint16) / channels;
  auto outFrames = static_cast<std::size_t>(static_cast<double>(frames) / pitch);
  // Interpolation needs two neighbouring frames, and `frames - 2` below would wrap around for
  // fewer.
  if (frames < 2 || outFrames == 0) return nullptr;
  std::size_t bytes = outFrames * channels * sizeof(Sint16);
  // SDL's allocator, because Mix_FreeChunk releases both the samples and the chunk with SDL_free.
  auto out = static_cast<Sint16*>(SDL_malloc(bytes));
  for (std::size_t f = 0; f < outFrames; ++f) {
    double at = static_cast<double>(f) * pitch;
    // Stops at the last pair, so i + 1 stays inside the source. With 4 frames at pitch 0.5, output
    // frame 7 lies at 3.5: i becomes 2 and t is cut to 1, which repeats the last frame.
    auto i = std::min(static_cast<std::size_t>(at), frames - 2);
    double t = std::min(1.0, at - static_cast<double>(i));
    for (int c = 0; c < channels; ++c) {
      double a = in[i * channels + c], b = in[(i + 1) * channels + c];
      out[f * channels + c] = static_cast<Sint16>(std::lround(a + (b - a) * t));
    }
  }
  auto chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
  // Marks the samples as owned by the chunk, so that Mix_FreeChunk frees them too.
  chunk->allocated = 1;
  chunk->abuf = reinterpret_cast<Uint8*>(out);
  chunk->alen = static_cast<Uint32>(bytes);
  chunk->volume = MIX_MAX_VOLUME;
  return chunk;
}
}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error, const std::string& mixFile) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no sound: ") + SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    error = std::string("no sound device: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
  // The device may run with another rate or channel count than asked for; the limiter, the WAV
  // file and the resampling use what it reports.
  Mix_QuerySpec(&backend->frequency_, &backend->format_, &backend->channels_);
  Mix_AllocateChannels(kInitialChannels);
  backend->channelVoice_.assign(kInitialChannels, 0);
  if (backend->format_ != AUDIO_S16SYS) return backend;  // no headroom to give back: mixed as it comes
  if (!mixFile.empty()) {
    backend->file_ = WavFileWriter::Create(mixFile, backend->frequency_, backend->channels_, error);
    // The backend already exists here, so its destructor closes the device and the subsystem.
    if (!backend->file_) return nullptr;
  }
  backend->limiter_ = std::make_unique<SoftLimiter>(backend->frequency_);
  // From here the device's thread may call PostMix, so the limiter and the file must be in place
  // before.
  Mix_SetPostMix(&MixerAudioBackend::PostMix, backend.get());
  return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
  // Unhooked first, so the device's thread no longer reaches the limiter and the file, which are
  // destroyed after this body.
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  for (auto& [key, c] : chunks_) Mix_FreeChunk(c.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const AudioClipPtr& clip, float pitch) {
  // Resampling handles only signed 16-bit samples; with any other format every pitch shares the
  // plain chunk.
  int key = format_ == AUDIO_S16SYS ? PitchKey(pitch) : 100;
  auto found = chunks_.find({clip.get(), key});
  // The map is keyed by address, so the weak owner must confirm that it is still the same clip.
  if (found != chunks_.end() && found->second.owner.lock() == clip) return found->second.chunk;
  if (found != chunks_.end()) {  // another clip now lives at this address
    Mix_FreeChunk(found->second.chunk);
    chunks_.erase(found);
  }
  Mix_Chunk* chunk = nullptr;
  if (key == 100) {
    chunk = Mix_LoadWAV(clip->File().c_str());
    if (!chunk) LogError("cannot play " + clip->Path() + ": " + Mix_GetError());
    else if (limiter_) Quieten(*chunk);
  } else if (Mix_Chunk* plain = ChunkFor(clip, 1)) {
    chunk = Resampled(*plain, channels_, static_cast<float>(key) / 100);
  }
  if (chunk) chunks_[{clip.get(), key}] = {clip, chunk};
  return chunk;
}

int MixerAudioBackend::FreeChannel() {
  for (std::size_t c = 0; c < channelVoice_.size(); ++c)
    if (!Mix_Playing(static_cast<int>(c))) return static_cast<int>(c);
  // All are busy: with 16 channels the count becomes 32 and channel 16, the first new one, is
  // returned.
  auto count = static_cast<int>(channelVoice_.size());
  Mix_AllocateChannels(count * 2);
  channelVoice_.resize(static_cast<std::size_t>(count) * 2, 0);
  return count;
}

VoiceId MixerAudioBackend::Play(const PlayRequest& request) {
  if (!request.clip) return 0;
  Mix_Chunk* chunk = ChunkFor(request.clip, request.pitch);
  if (!chunk) return 0;
  int channel = FreeChannel();
  if (Mix_PlayChannel(channel, chunk, request.loop ? -1 : 0) < 0) {
    LogError("cannot play " + request.clip->Path() + ": " + Mix_GetError());
    return 0;
  }
  // Overwrites the id of the voice that ended here, which from now on is found on no channel. Ids
  // start at 1, as 0 means failure.
  channelVoice_[static_cast<std::size_t>(channel)] = ++next_;
  SetVolume(next_, request.volume, request.pan);
  return next_;
}

int MixerAudioBackend::ChannelOf(VoiceId voice) const {
  // 0 also marks an empty slot, so searching for it would find a channel without a voice.
  if (voice == 0) return -1;
  auto it = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
  return it == channelVoice_.end() ? -1 : static_cast<int>(it - channelVoice_.begin());
}

void MixerAudioBackend::Stop(VoiceId voice) {
  int channel = ChannelOf(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  channelVoice_[static_cast<std::size_t>(channel)] = 0;
}

bool MixerAudioBackend::IsPlaying(VoiceId voice) const {
  int channel = ChannelOf(voice);
  return channel >= 0 && Mix_Playing(channel);
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume, float pan) {
  int channel = ChannelOf(voice);
  if (channel < 0) return;
  // A channel keeps its volume from one voice to the next, so Play sets it for each new voice.
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  const StereoGain gain = PanGains(pan);
  Mix_SetPanning(channel, static_cast<Uint8>(std::lround(255 * gain.left)), static_cast<Uint8>(std::lround(255 * gain.right)));
}

void MixerAudioBackend::PostMix(void* self, unsigned char* stream, int bytes) {
  auto& backend = *static_cast<MixerAudioBackend*>(self);
  auto samples = reinterpret_cast<Sint16*>(stream);
  const std::size_t count = static_cast<std::size_t>(bytes) / sizeof(Sint16);
  backend.mix_.resize(count);
  // Floats can go above full scale: a summed sample of 16384 is 0.5 and becomes 2.0, which the
  // limiter then bends under its ceiling.
  for (std::size_t i = 0; i < count; ++i) backend.mix_[i] = FromPcm16(samples[i]) * kHeadroom;
  const std::size_t frames = count / static_cast<std::size_t>(backend.channels_);
  backend.limiter_->Process(backend.mix_.data(), frames, backend.channels_);
  for (std::size_t i = 0; i < count; ++i) samples[i] = ToPcm16(backend.mix_[i]);
  if (backend.file_) backend.file_->Write(samples, frames);
}

void MixerAudioBackend::Update(float) {
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    if (!it->second.owner.expired()) {
      ++it;
      continue;
    }
    Mix_FreeChunk(it->second.chunk);  // halts the channels still playing it
    it = chunks_.erase(it);
  }
}

}  // namespace engine::audio
