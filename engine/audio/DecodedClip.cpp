/*
 * Decodes a whole sound file into interleaved floats. Decode tries Ogg Vorbis and then WAV, going
 * by content and not by extension, and both readers release their library's buffer once the
 * samples are copied.
 */
#include "engine/audio/DecodedClip.h"

#include <SDL.h>
#define STB_VORBIS_HEADER_ONLY  // the implementation is compiled with AudioClip.cpp
#include <stb_vorbis.h>

#include <cstdlib>

#include "engine/audio/Pcm16.h"

namespace engine::audio {
namespace {
std::shared_ptr<const DecodedClip> DecodeOgg(const std::string& file) {
  int channels = 0, rate = 0;
  short* data = nullptr;
  const int frames = stb_vorbis_decode_filename(file.c_str(), &channels, &rate, &data);
  if (frames < 0 || !data) return nullptr;
  auto clip = std::make_shared<DecodedClip>();
  clip->frequency = rate;
  clip->channels = channels;
  // The decoder counts frames per channel, so 1000 stereo frames make 2000 samples.
  clip->samples.resize(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < clip->samples.size(); ++i) clip->samples[i] = FromPcm16(data[i]);
  // stb_vorbis allocates this buffer with malloc.
  std::free(data);
  return clip;
}

std::shared_ptr<const DecodedClip> DecodeWav(const std::string& file) {
  SDL_AudioSpec spec;
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(file.c_str(), &spec, &data, &bytes)) return nullptr;
  std::shared_ptr<DecodedClip> clip;
  if (spec.format == AUDIO_S16LSB || spec.format == AUDIO_U8) {
    clip = std::make_shared<DecodedClip>();
    clip->frequency = spec.freq;
    clip->channels = spec.channels;
    if (spec.format == AUDIO_U8) {
      // 8-bit WAV is unsigned around 128: 0 becomes -1, 128 becomes 0 and 255 becomes about 0.99.
      for (Uint32 i = 0; i < bytes; ++i) clip->samples.push_back((static_cast<float>(data[i]) - 128) / 128);
    } else {
      // The bound drops an odd byte at the end instead of reading past the buffer.
      for (Uint32 i = 0; i + 1 < bytes; i += 2) {
        const auto v = static_cast<std::int16_t>(data[i] | (data[i + 1] << 8));
        clip->samples.push_back(FromPcm16(v));
      }
    }
  }
  // Reached for unsupported formats too, where `clip` is still null.
  SDL_FreeWAV(data);
  return clip;
}
}  // namespace

std::shared_ptr<const DecodedClip> DecodedClip::Decode(const AudioClip& clip) {
  auto decoded = DecodeOgg(clip.File());
  if (!decoded) decoded = DecodeWav(clip.File());
  // Mixing divides by the channel count and steps by the frequency, so neither may be zero.
  if (decoded && (decoded->channels <= 0 || decoded->frequency <= 0)) return nullptr;
  return decoded;
}

}  // namespace engine::audio
