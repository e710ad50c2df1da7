// The software mix of headless runs, heard through the file it writes.
#include "engine/audio/MixdownAudioBackend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "tests/engine/audio/SoundFiles.h"

namespace engine::audio {
namespace {

// Every test works in a directory named after itself, so tests running side by side cannot
// overwrite each other's clips or mix. Time moves only through Run, which makes the results
// independent of the machine's speed.
class MixdownAudioBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = ::testing::TempDir() + "/mixdown-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(dir);
    testing::WriteWav(dir + "/tone.wav", 0.5, 44100, 1, 16, false, 0.4);
    testing::WriteWav(dir + "/loud.wav", 0.5, 44100, 1, 16, false, 0.99);
    testing::WriteWav(dir + "/slow.wav", 0.5, 22050, 1, 16, false, 0.4);
    testing::WriteOgg(dir + "/music.ogg", 0.5);
    std::string error;
    backend = MixdownAudioBackend::Create(dir + "/mix.wav", error);
    ASSERT_NE(backend, nullptr) << error;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  AudioClipPtr Clip(const std::string& name) { return AudioClip::Load(dir + "/" + name, name); }
  // Closes the recording and reads it back.
  testing::Pcm16File Recording() {
    // Destroying the backend finishes the file, so it has to come before the read. The pointer is
    // null afterwards, which makes this the last thing a test does with the backend.
    backend.reset();
    return testing::ReadWav16(dir + "/mix.wav");
  }
  void Run(float seconds) {
    // Adding a half rounds to the nearest frame, so a product just under a whole number does not
    // lose one: 0.25 s gives 15 updates.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) backend->Update(1 / 60.f);
  }
  static float Sample(const testing::Pcm16File& file, std::size_t frame, int channel) {
    // Samples are interleaved left, right, so frame 7 of channel 1 is sample 15.
    return file.samples[frame * 2 + static_cast<std::size_t>(channel)] / 32768.0f;
  }

  std::string dir;
  std::unique_ptr<MixdownAudioBackend> backend;
};

TEST_F(MixdownAudioBackendTest, QuietVoicesAddUpWithTheirVolumeAndPan) {
  AudioClipPtr tone = Clip("tone.wav");
  backend->Play({tone, 0.5f, 1, false, 0});
  backend->Play({tone, 0.25f, 1, false, -1});  // left only
  Run(0.25f);
  testing::Pcm16File mix = Recording();
  ASSERT_EQ(mix.rate, 44100);
  ASSERT_EQ(mix.channels, 2);
  // A quarter of a second is 11025 frames, or 22050 samples in stereo.
  ASSERT_EQ(mix.samples.size(), 2u * 44100 / 4);
  for (std::size_t f = 0; f < 2000; f += 7) {
    const float tone440 = 0.4f * std::sin(2 * 3.14159265f * 440 * static_cast<float>(f) / 44100);
    // The left side hears both voices, 0.5 + 0.25, and the right one only the centred voice. The
    // tolerance is about six steps of a 16-bit sample.
    ASSERT_NEAR(Sample(mix, f, 0), 0.75f * tone440, 2e-4f) << f;
    ASSERT_NEAR(Sample(mix, f, 1), 0.5f * tone440, 2e-4f) << f;
  }
}

TEST_F(MixdownAudioBackendTest, VoicesEndWithTheirSamplesAndPitchChangesTheirLength) {
  struct Case {
    const char* clip;
    float pitch;
    bool loop;
    float seconds;  // how long it plays; 0: for ever
  };
  for (Case c : {Case{"tone.wav", 1, false, 0.5f}, Case{"slow.wav", 1, false, 0.5f}, Case{"tone.wav", 2, false, 0.25f},
                 Case{"music.ogg", 1, false, 0.5f}, Case{"tone.wav", 1, true, 0}}) {
    SCOPED_TRACE(std::string(c.clip) + " at pitch " + std::to_string(c.pitch));
    VoiceId voice = backend->Play({Clip(c.clip), 1, c.pitch, c.loop, 0});
    const float until = c.seconds > 0 ? c.seconds : 2;
    // The end is bracketed by 0.05 s on either side: at pitch 2 the voice must still play at 0.2 s
    // and be over at 0.3 s.
    Run(until - 0.05f);
    EXPECT_TRUE(backend->IsPlaying(voice));
    Run(0.1f);
    EXPECT_EQ(backend->IsPlaying(voice), c.seconds == 0);
    backend->Stop(voice);
    EXPECT_FALSE(backend->IsPlaying(voice));
  }
}

TEST_F(MixdownAudioBackendTest, ManyLoudVoicesAtOnceNeverReachFullScale) {
  AudioClipPtr loud = Clip("loud.wav");
  // Eight equal tones start in phase, so unlimited they would add up to 8 x 0.99 = 7.92.
  for (int i = 0; i < 8; ++i) backend->Play({loud, 1, 1, false, 0});
  Run(0.6f);
  EXPECT_EQ(backend->FullScaleSamples(), 0u);
  EXPECT_GT(backend->Peak(), 0.8f);  // loud, limited and not muted
  testing::Pcm16File mix = Recording();
  EXPECT_EQ(testing::FullScaleCount(mix), 0);
}

TEST_F(MixdownAudioBackendTest, AFileThatCannotBeWrittenIsRefused) {
  std::string error;
  EXPECT_EQ(MixdownAudioBackend::Create(dir + "/no/such/folder/mix.wav", error), nullptr);
  EXPECT_NE(error.find("mix.wav"), std::string::npos);
}

}  // namespace
}  // namespace engine::audio
