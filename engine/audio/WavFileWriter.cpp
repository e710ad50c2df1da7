/*
 * Streams samples to disk behind a 44-byte header that is rewritten in place as the recording
 * grows. Create writes it once with a size of 0 to reserve its room, Write appends samples and
 * refreshes it after each second of sound, and the destructor writes it a last time.
 */
#include "engine/audio/WavFileWriter.h"

#include <algorithm>
#include <limits>

namespace engine::audio {
namespace {
// Byte by byte, lowest first, as WAV requires whatever the machine's own byte order.
void Put16(std::ostream& out, unsigned v) {
  const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff)};
  out.write(b, 2);
}
void Put32(std::ostream& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}
constexpr std::uint32_t kHeaderBytes = 44;
}  // namespace

std::unique_ptr<WavFileWriter> WavFileWriter::Create(const std::string& file, int sampleRate, int channels,
                                                     std::string& error) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "cannot write the mix to " + file;
    return nullptr;
  }
  std::unique_ptr<WavFileWriter> writer(new WavFileWriter(std::move(out), sampleRate, channels));
  writer->WriteHeader();
  return writer;
}

WavFileWriter::WavFileWriter(std::ofstream out, int sampleRate, int channels)
    : out_(std::move(out)), rate_(sampleRate), channels_(channels) {}

WavFileWriter::~WavFileWriter() { WriteHeader(); }

void WavFileWriter::WriteHeader() {
  // A WAV file holds at most 4 GiB of samples; a longer recording keeps the largest size it can say.
  const std::uint64_t most = (std::numeric_limits<std::uint32_t>::max() - kHeaderBytes) / (2u * channels_);
  // One second of 44100 Hz stereo gives 176400 bytes here and 176436 in the RIFF size, which
  // leaves out its own first 8 bytes.
  const auto data = static_cast<std::uint32_t>(std::min(frames_, most) * 2u * static_cast<unsigned>(channels_));
  const auto end = out_.tellp();
  out_.seekp(0);
  out_.write("RIFF", 4);
  Put32(out_, kHeaderBytes - 8 + data);
  out_.write("WAVEfmt ", 8);
  Put32(out_, 16);
  Put16(out_, 1);  // PCM
  Put16(out_, static_cast<unsigned>(channels_));
  Put32(out_, static_cast<std::uint32_t>(rate_));
  Put32(out_, static_cast<std::uint32_t>(rate_ * channels_ * 2));
  Put16(out_, static_cast<unsigned>(channels_ * 2));
  Put16(out_, 16);
  out_.write("data", 4);
  Put32(out_, data);
  // Back to the end, or the next samples would overwrite the first ones. With no frames yet the
  // position stays right behind the header, where the samples begin.
  if (frames_ > 0) out_.seekp(end);
  out_.flush();
  framesAtHeader_ = frames_;
}

void WavFileWriter::Write(const std::int16_t* samples, std::size_t frames) {
  const std::size_t count = frames * static_cast<std::size_t>(channels_);
  std::string bytes(count * 2, '\0');
  for (std::size_t i = 0; i < count; ++i) {
    // Unsigned, so the shift brings in no sign bits: -2 becomes 65534, stored as fe ff.
    const auto v = static_cast<std::uint16_t>(samples[i]);
    bytes[2 * i] = static_cast<char>(v & 0xff);
    bytes[2 * i + 1] = static_cast<char>(v >> 8);
  }
  out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  frames_ += frames;
  // Counted in whole buffers: at 44100 Hz with 1024 frames each, the header is refreshed after the
  // 44th.
  if (frames_ - framesAtHeader_ >= static_cast<std::uint64_t>(rate_)) WriteHeader();
}

}  // namespace engine::audio
