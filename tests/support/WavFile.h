#pragma once
// Reads back the 16-bit PCM WAV files the game's mix recorders write.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace engine::audio::testing {

struct Pcm16File {
  int rate = 0, channels = 0;
  std::vector<std::int16_t> samples;  // interleaved
};

// A 16-bit PCM WAV file with the plain 44-byte header, as the mix recorders write it.
inline Pcm16File ReadWav16(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Pcm16File file;
  if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(36, 4, "data") != 0) return file;
  auto u = [&](std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
  };
  file.channels = static_cast<int>(u(22, 2));
  file.rate = static_cast<int>(u(24, 4));
  const std::size_t data = std::min<std::size_t>(u(40, 4), bytes.size() - 44);
  for (std::size_t i = 0; i + 1 < data; i += 2) file.samples.push_back(static_cast<std::int16_t>(u(44 + i, 2)));
  return file;
}

inline int FullScaleCount(const Pcm16File& file) {
  int n = 0;
  for (std::int16_t s : file.samples) n += s == 32767 || s == -32768;
  return n;
}

inline float PeakOf(const Pcm16File& file) {
  int peak = 0;
  for (std::int16_t s : file.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return static_cast<float>(peak) / 32768;
}

}  // namespace engine::audio::testing
