/*
 * Finds the resource files that the asset tests name without an extension and decodes them into
 * plain memory: images as four bytes a pixel, sounds as interleaved floats from -1 to just under
 * 1. WAV is read by a small parser here, other sounds by stb_vorbis and images by stb_image.
 * Failed decoding yields no pixels or samples rather than an exception, so callers check for that.
 */
#include "tests/assets/ResourceFiles.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#define STB_VORBIS_HEADER_ONLY
#include <stb_image.h>
#include <stb_vorbis.h>

namespace quorvella::assets_test {

namespace fs = std::filesystem;

namespace {

// The top byte is widened to unsigned before the shift; as an int, 0x80 << 24 would run into the
// sign bit.
std::uint32_t Le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }
std::uint16_t Le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

DecodedSound DecodeWav(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), {});
  DecodedSound out;
  if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 || std::memcmp(d.data() + 8, "WAVE", 4) != 0) return out;
  int bits = 0;
  for (std::size_t at = 12; at + 8 <= d.size();) {
    const std::uint32_t size = Le32(&d[at + 4]);
    const unsigned char* body = &d[at + 8];
    // Checked before the body is touched: a chunk that claims more bytes than remain rejects the
    // whole file.
    if (at + 8 + size > d.size()) return {};
    if (std::memcmp(&d[at], "fmt ", 4) == 0 && size >= 16) {
      if (Le16(body) != 1) return {};  // PCM only
      out.channels = Le16(body + 2), out.rate = static_cast<int>(Le32(body + 4)), bits = Le16(body + 14);
    } else if (std::memcmp(&d[at], "data", 4) == 0 && bits == 16) {
      for (std::uint32_t i = 0; i + 1 < size; i += 2) out.samples.push_back(std::int16_t(Le16(body + i)) / 32768.f);
    }
    // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
    at += 8 + size + (size & 1);
  }
  return out;
}

}  // namespace

fs::path ResourceDir() { return fs::path(QUORVELLA_ASSETS_DIR) / "Resources"; }

std::optional<fs::path> Resolve(const std::string& resourcePath) {
  for (const char* ext : {".png", ".ogg", ".wav"}) {
    const fs::path candidate = ResourceDir() / (resourcePath + ext);
    if (fs::is_regular_file(candidate)) return candidate;
  }
  return std::nullopt;
}

DecodedSound DecodeSound(const fs::path& file) {
  if (file.extension() == ".wav") return DecodeWav(file);
  DecodedSound out;
  short* pcm = nullptr;
  const int frames = stb_vorbis_decode_filename(file.c_str(), &out.channels, &out.rate, &pcm);
  if (frames <= 0 || !pcm) return {};
  out.samples.resize(std::size_t(frames) * out.channels);
  for (std::size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = pcm[i] / 32768.f;
  // stb_vorbis allocates the buffer with malloc and leaves it to the caller to free.
  std::free(pcm);
  return out;
}

float DecodedImage::Luma(int x, int y) const {
  const unsigned char* p = At(x, y);
  return (0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2]) / 255.f;
}

DecodedImage DecodeImage(const fs::path& file) {
  DecodedImage out;
  // The final 4 forces RGBA output, while channelsInFile still receives the file's own count.
  unsigned char* px = stbi_load(file.c_str(), &out.width, &out.height, &out.channelsInFile, 4);
  if (!px) return {};
  out.rgba.assign(px, px + std::size_t(out.width) * out.height * 4);
  stbi_image_free(px);
  return out;
}

}  // namespace quorvella::assets_test
