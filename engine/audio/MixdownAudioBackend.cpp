/*
 * Mixes voices in software into 16-bit stereo, at the pace of the time passed to Update. Play and
 * SetVolume just change the voice table; Update works out how many frames are due, MixVoice adds
 * each voice to a float buffer, and Emit limits, converts and measures the sum and writes it if
 * there is a file.
 */
#include "engine/audio/MixdownAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/audio/Pcm16.h"
#include "engine/audio/StereoPan.h"

namespace engine::audio {

// An empty `file` still gives a working backend that mixes and measures without writing.
std::unique_ptr<MixdownAudioBackend> MixdownAudioBackend::Create(const std::string& file, std::string& error) {
  std::unique_ptr<MixdownAudioBackend> backend(new MixdownAudioBackend());
  if (!file.empty()) {
    backend->file_ = WavFileWriter::Create(file, kFrequency, kChannels, error);
    if (!backend->file_) return nullptr;
  }
  return backend;
}

std::shared_ptr<const DecodedClip> MixdownAudioBackend::DecodedFor(const AudioClipPtr& clip) {
  auto [it, added] = decoded_.try_emplace(clip->File());
  // A failed decode is kept as null too, so a bad file is not read again at each Play.
  if (added) it->second = DecodedClip::Decode(*clip);
  return it->second;
}

VoiceId MixdownAudioBackend::Play(const PlayRequest& request) {
  if (!request.clip) return 0;
  Voice voice;
  voice.clip = DecodedFor(request.clip);
  const double pitch = std::clamp(static_cast<double>(request.pitch), 0.1, 4.0);
  // The step is clip frames per output frame: a clip at half of kFrequency played at pitch 2 steps
  // by 1. A clip that could not be decoded counts down its length in silence, so its voice still
  // ends on time.
  if (voice.clip) voice.step = pitch * voice.clip->frequency / kFrequency;
  else voice.silentFrames = request.clip->Length() / pitch * kFrequency;
  voice.volume = std::clamp(request.volume, 0.0f, 1.0f);
  voice.pan = request.pan;
  voice.loop = request.loop;
  voices_[++next_] = std::move(voice);
  return next_;
}

void MixdownAudioBackend::Stop(VoiceId voice) { voices_.erase(voice); }

bool MixdownAudioBackend::IsPlaying(VoiceId voice) const { return voices_.contains(voice); }

void MixdownAudioBackend::SetVolume(VoiceId voice, float volume, float pan) {
  if (auto it = voices_.find(voice); it != voices_.end()) {
    it->second.volume = std::clamp(volume, 0.0f, 1.0f);
    it->second.pan = pan;
  }
}

// Adds one voice to the mix and returns whether it lives on; Update erases it on false.
bool MixdownAudioBackend::MixVoice(Voice& voice, std::vector<float>& mix, std::size_t frames) {
  if (!voice.clip) {
    voice.silentFrames -= static_cast<double>(frames);
    return voice.loop || voice.silentFrames > 0;
  }
  const DecodedClip& clip = *voice.clip;
  const std::size_t length = clip.Frames();
  // An empty clip has no frame to read, so it ends even when looping.
  if (length == 0) return false;
  const StereoGain gain = PanGains(voice.pan);
  const auto channels = static_cast<std::size_t>(clip.channels);
  for (std::size_t f = 0; f < frames; ++f) {
    if (voice.position >= static_cast<double>(length)) {
      if (!voice.loop) return false;
      // Subtracting keeps the fraction, so the loop has no jump in time: with 100 frames, 100.4
      // becomes 0.4.
      voice.position -= static_cast<double>(length);
    }
    // Linear interpolation between the two clip frames around the position.
    const auto i = static_cast<std::size_t>(voice.position);
    const auto t = static_cast<float>(voice.position - static_cast<double>(i));
    // After the last frame a loop blends into frame 0, while a single play holds the last frame.
    const std::size_t j = i + 1 < length ? i + 1 : voice.loop ? 0 : i;
    auto sample = [&](std::size_t c) {
      const float a = clip.samples[i * channels + c], b = clip.samples[j * channels + c];
      return a + (b - a) * t;
    };
    // Mono feeds both sides; channels past the second are not heard.
    const float left = sample(0), right = channels > 1 ? sample(1) : left;
    mix[2 * f] += left * voice.volume * gain.left;
    mix[2 * f + 1] += right * voice.volume * gain.right;
    voice.position += voice.step;
  }
  return voice.loop || voice.position < static_cast<double>(length);
}

void MixdownAudioBackend::Emit(std::vector<float>& mix, std::size_t frames) {
  // Limited as a sum, before conversion, since voices added together can pass full scale.
  limiter_.Process(mix.data(), frames, kChannels);
  pcm_.resize(frames * kChannels);
  for (std::size_t i = 0; i < pcm_.size(); ++i) {
    pcm_[i] = ToPcm16(mix[i]);
    // Measured on the converted sample, so the peak is that of the output itself.
    peak_ = std::max(peak_, std::abs(FromPcm16(pcm_[i])));
    if (pcm_[i] == 32767 || pcm_[i] == -32768) ++fullScale_;
  }
  if (file_) file_->Write(pcm_.data(), frames);
}

void MixdownAudioBackend::Update(float realSeconds) {
  seconds_ += std::max(0.0f, realSeconds);
  // Taken from the total time so that fractions are not lost: at 100 frames a second, three
  // updates of 0.016 s make 1, 3 and 4 frames due, where cutting each one off would give 3.
  const auto due = static_cast<std::uint64_t>(seconds_ * kFrequency);
  if (due <= mixed_) return;
  const auto frames = static_cast<std::size_t>(due - mixed_);
  // Starts from silence, so time with no voices is still emitted and the file keeps pace.
  mix_.assign(frames * kChannels, 0.0f);
  for (auto it = voices_.begin(); it != voices_.end();)
    it = MixVoice(it->second, mix_, frames) ? std::next(it) : voices_.erase(it);
  Emit(mix_, frames);
  mixed_ = due;
}

}  // namespace engine::audio
