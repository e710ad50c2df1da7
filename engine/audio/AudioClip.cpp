/*
 * Reads a sound file's length, rate and channel count without decoding its samples. Load picks the
 * reader by the first four bytes, so the file's extension does not matter, and a null result
 * stands for every failure.
 */
#include "engine/audio/AudioClip.h"

#include <stb_vorbis.h>

#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine::audio {
namespace {
// Built byte by byte, so the host's byte order and alignment do not matter. The top byte is
// widened to unsigned first, as shifting it as an int could reach the sign bit.
std::uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t Le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Walks the RIFF chunks for the format and the size of the sample data.
AudioClipPtr LoadWav(std::ifstream& in, const std::string& file, std::string path) {
  unsigned char header[12];
  if (!in.read(reinterpret_cast<char*>(header), 12) || std::memcmp(header, "RIFF", 4) != 0 ||
      std::memcmp(header + 8, "WAVE", 4) != 0)
    return nullptr;
  int channels = 0, frequency = 0, blockAlign = 0;
  unsigned char chunk[8];
  while (in.read(reinterpret_cast<char*>(chunk), 8)) {
    std::uint32_t size = Le32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return nullptr;
      channels = Le16(fmt + 2);
      frequency = static_cast<int>(Le32(fmt + 4));
      blockAlign = Le16(fmt + 12);
      // Skips what is left of the chunk plus the pad byte that RIFF adds after an odd size: a size
      // of 18 skips 2 bytes.
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // The length needs the format, so a data chunk that comes before it is refused.
      if (channels <= 0 || frequency <= 0 || blockAlign <= 0) return nullptr;
      // Whole sample frames over the rate: 176400 bytes in blocks of 4 are 44100 frames, 1 second
      // at 44100 Hz.
      double length = static_cast<double>(size / static_cast<std::uint32_t>(blockAlign)) / frequency;
      return std::make_shared<AudioClip>(std::move(path), file, length, frequency, channels);
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  return nullptr;
}

AudioClipPtr LoadOgg(const std::string& file, std::string path) {
  int error = 0;
  stb_vorbis* v = stb_vorbis_open_filename(file.c_str(), &error, nullptr);
  if (!v) return nullptr;
  stb_vorbis_info info = stb_vorbis_get_info(v);
  double length = stb_vorbis_stream_length_in_seconds(v);
  // Closed before the checks, so no return leaves the decoder open; `info` is a copy.
  stb_vorbis_close(v);
  if (info.sample_rate == 0 || info.channels <= 0) return nullptr;
  return std::make_shared<AudioClip>(std::move(path), file, length, static_cast<int>(info.sample_rate), info.channels);
}
}  // namespace

AudioClipPtr AudioClip::Load(const std::string& file, std::string path) {
  std::ifstream in(file, std::ios::binary);
  char magic[4] = {};
  if (!in.read(magic, 4)) return nullptr;
  // LoadWav expects the stream at the RIFF header. LoadOgg opens the file again by name.
  in.seekg(0);
  if (std::memcmp(magic, "RIFF", 4) == 0) return LoadWav(in, file, std::move(path));
  if (std::memcmp(magic, "OggS", 4) == 0) return LoadOgg(file, std::move(path));
  return nullptr;
}

}  // namespace engine::audio
