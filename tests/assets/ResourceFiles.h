#pragma once
// Reading the committed resources the way the game finds them: a path without extension under
// assets/Resources, decoded with the same libraries the engine uses.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quorvella::assets_test {

std::filesystem::path ResourceDir();
// The file a resource path names (".png", ".ogg" or ".wav" beside it), if there is one.
std::optional<std::filesystem::path> Resolve(const std::string& resourcePath);

struct DecodedSound {
  int rate = 0;
  int channels = 0;
  std::vector<float> samples;  // interleaved, -1..1
  double Seconds() const { return rate && channels ? samples.size() / double(rate * channels) : 0; }
};
// Ogg Vorbis through stb_vorbis, or PCM WAV by its header; empty samples when it does not decode.
DecodedSound DecodeSound(const std::filesystem::path& file);

struct DecodedImage {
  int width = 0, height = 0, channelsInFile = 0;
  std::vector<unsigned char> rgba;
  const unsigned char* At(int x, int y) const { return &rgba[(std::size_t(y) * width + x) * 4]; }
  float Luma(int x, int y) const;  // 0..1, as a greyscale conversion keeps it
};
DecodedImage DecodeImage(const std::filesystem::path& file);

}  // namespace quorvella::assets_test
