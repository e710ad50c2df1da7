/*
 * Writes small sound files to a scratch directory and checks what AudioClip::Load makes of them:
 * length, rate and channels for real sound, null for anything else.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/engine/audio/SoundFiles.h"

namespace engine::audio {
namespace {

class AudioClipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Named after the running test, so tests run side by side don't overwrite or delete each
    // other's files.
    dir = ::testing::TempDir() + "/clips-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string dir;
};

TEST_F(AudioClipTest, WavLengthComesFromItsFormatAndDataSize) {
  struct Case {
    double seconds;
    int rate, channels, bits;
    bool extraChunk;
  } cases[] = {{0.5, 22050, 1, 16, false}, {1.25, 44100, 2, 16, false}, {2, 8000, 1, 8, false}, {0.3, 48000, 2, 16, true}};
  // The length is the data size over the bytes per second: 0.5 s at 22050 Hz, mono, 16 bits is
  // 22050 bytes at 44100 a second. An extra chunk must not change it.
  for (const Case& c : cases) {
    std::string file = dir + "/tone.wav";
    testing::WriteWav(file, c.seconds, c.rate, c.channels, c.bits, c.extraChunk);
    AudioClipPtr clip = AudioClip::Load(file, "Audio/SFX/Tone");
    ASSERT_NE(clip, nullptr) << c.rate << " " << c.channels;
    EXPECT_NEAR(clip->Length(), c.seconds, 1e-3);
    EXPECT_EQ(clip->Frequency(), c.rate);
    EXPECT_EQ(clip->Channels(), c.channels);
    // Path is the name the caller passed in, while File is where the sound lies on disk.
    EXPECT_EQ(clip->Path(), "Audio/SFX/Tone");
    EXPECT_EQ(clip->File(), file);
  }
}

TEST_F(AudioClipTest, OggVorbisLengthComesFromTheStream) {
  std::string file = dir + "/music.ogg";
  testing::WriteOgg(file, 1.5);
  AudioClipPtr clip = AudioClip::Load(file, "Audio/BGM1");
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->Length(), 1.5, 0.01);
  EXPECT_EQ(clip->Frequency(), 44100);
  EXPECT_EQ(clip->Channels(), 1);
}

TEST_F(AudioClipTest, FilesThatAreNoSoundAreRefused) {
  auto write = [&](const std::string& name, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // Load gets the path.
    std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
    return dir + "/" + name;
  };
  EXPECT_EQ(AudioClip::Load(dir + "/missing.wav", "x"), nullptr);
  EXPECT_EQ(AudioClip::Load(write("empty.wav", ""), "x"), nullptr);
  EXPECT_EQ(AudioClip::Load(write("text.wav", "hello, this is not audio"), "x"), nullptr);
  // The explicit length of 12 keeps the zero bytes, at which a plain C string would end. What
  // remains is a header with no chunks after it.
  EXPECT_EQ(AudioClip::Load(write("nodata.wav", std::string("RIFF\x04\0\0\0WAVE", 12)), "x"), nullptr);
  EXPECT_EQ(AudioClip::Load(write("fake.ogg", "OggS but nothing more"), "x"), nullptr);
}

}  // namespace
}  // namespace engine::audio
