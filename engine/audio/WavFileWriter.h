#pragma once
// Writes 16-bit PCM to a WAV file as it comes; the header's sizes are filled in when it closes,
// and also every second of sound, so a run that is killed still leaves a readable file.
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

namespace engine::audio {

class WavFileWriter {
 public:
  // Null (with `error` filled) when the file cannot be created.
  [[nodiscard]] static std::unique_ptr<WavFileWriter> Create(const std::string& file, int sampleRate, int channels,
                                                             std::string& error);
  ~WavFileWriter();
  WavFileWriter(const WavFileWriter&) = delete;
  WavFileWriter& operator=(const WavFileWriter&) = delete;

  void Write(const std::int16_t* samples, std::size_t frames);
  std::uint64_t Frames() const { return frames_; }

 private:
  WavFileWriter(std::ofstream out, int sampleRate, int channels);
  void WriteHeader();

  std::ofstream out_;
  int rate_, channels_;
  std::uint64_t frames_ = 0, framesAtHeader_ = 0;
};

}  // namespace engine::audio
