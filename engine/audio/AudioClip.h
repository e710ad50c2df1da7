#pragma once
// A sound file known by its resource path. Loading reads only what the length needs; backends
// decode the samples themselves.
#include <memory>
#include <string>

namespace engine::audio {

class AudioClip {
 public:
  // Null when the file is missing or is no PCM WAV or Ogg Vorbis file.
  static std::shared_ptr<AudioClip> Load(const std::string& file, std::string path);

  AudioClip(std::string path, std::string file, double lengthSeconds, int frequency, int channels)
      : path_(std::move(path)), file_(std::move(file)), length_(lengthSeconds), frequency_(frequency),
        channels_(channels) {}

  const std::string& Path() const { return path_; }  // resource path, as played ("Audio/SFX/Ding")
  const std::string& File() const { return file_; }
  double Length() const { return length_; }  // seconds
  int Frequency() const { return frequency_; }  // samples per second
  int Channels() const { return channels_; }

 private:
  std::string path_;
  std::string file_;
  double length_;
  int frequency_;
  int channels_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine::audio
