// The SDL2_mixer backend on SDL's dummy driver: a real device that plays into nothing, in real
// time, so a clip that is played also ends.
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "tests/engine/audio/SoundFiles.h"

// With a display, SDL's audio start-up opens a desktop-bus connection whose buffers libdbus keeps
// for the life of the process; the leak checker should not count them.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace engine::audio {
namespace {

// Voices here end by the device's own progress and not through Update, so the tests wait in real
// time with EndsWithin instead of stepping frames.
class MixerAudioBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL picks its audio driver when audio starts up, so this must be set before Open. The last
    // argument replaces a value already in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    dir = ::testing::TempDir() + "/mixer-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(dir + "/Audio/SFX");
    testing::WriteWav(dir + "/Audio/SFX/Ding.wav", 0.2, 44100, 2);
    testing::WriteOgg(dir + "/Audio/BGM0.ogg", 0.3);
    std::string error;
    backend = MixerAudioBackend::Open(error);
    ASSERT_NE(backend, nullptr) << error;
  }
  void TearDown() override {
    backend.reset();
    std::filesystem::remove_all(dir);
  }
  AudioClipPtr Clip(const std::string& name, const std::string& path) {
    return AudioClip::Load(dir + "/" + name, path);
  }
  // Waits for the device to play the voice out; false if it still plays after `limit`.
  bool EndsWithin(VoiceId voice, std::chrono::milliseconds limit) {
    auto until = std::chrono::steady_clock::now() + limit;
    // The voice is asked about before the clock, so one that has ended counts as ended even when
    // the limit has just passed.
    while (backend->IsPlaying(voice)) {
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  }
  std::string dir;
  std::unique_ptr<MixerAudioBackend> backend;
};

TEST_F(MixerAudioBackendTest, PlaysWavAndOggClipsToTheirEnd) {
  // The first string is the file on disk, the second the name the clip carries, which has no
  // extension.
  for (auto [file, path] : {std::pair{"Audio/SFX/Ding.wav", "Audio/SFX/Ding"}, std::pair{"Audio/BGM0.ogg", "Audio/BGM0"}}) {
    AudioClipPtr clip = Clip(file, path);
    ASSERT_NE(clip, nullptr);
    VoiceId voice = backend->Play({clip, 0.5f, 1, false, 0});
    ASSERT_NE(voice, 0u) << SDL_GetError();
    EXPECT_TRUE(backend->IsPlaying(voice));
    EXPECT_TRUE(EndsWithin(voice, std::chrono::seconds(5))) << path;
  }
}

TEST_F(MixerAudioBackendTest, LoopsUntilStoppedAndPitchedCopiesPlayToo) {
  AudioClipPtr clip = Clip("Audio/SFX/Ding.wav", "Audio/SFX/Ding");
  VoiceId loop = backend->Play({clip, 1, 1, true, -0.5f});
  // At twice the speed the 0.2 s clip lasts about 0.1 s, while the looped voice beside it must
  // still be playing when this one has ended.
  VoiceId fast = backend->Play({clip, 1, 2, false, 0.5f});
  ASSERT_NE(fast, 0u);
  EXPECT_TRUE(EndsWithin(fast, std::chrono::seconds(5)));
  EXPECT_TRUE(backend->IsPlaying(loop));
  backend->SetVolume(loop, 0.1f, 1);
  backend->Stop(loop);
  EXPECT_FALSE(backend->IsPlaying(loop));
  // Voice 0 is what the other tests take as a failed Play, so it must never count as playing.
  EXPECT_FALSE(backend->IsPlaying(0));
  EXPECT_EQ(backend->ChunkCount(), 2u);  // the clip and its copy at twice the speed
}

TEST_F(MixerAudioBackendTest, MoreVoicesThanChannelsAllPlay) {
  AudioClipPtr clip = Clip("Audio/SFX/Ding.wav", "Audio/SFX/Ding");
  std::vector<VoiceId> voices;
  // SDL_mixer starts out with eight channels, far fewer than the 40 voices. They loop so that none
  // can end by itself before the check.
  for (int i = 0; i < 40; ++i) voices.push_back(backend->Play({clip, 0.1f, 1, true, 0}));
  for (VoiceId v : voices) EXPECT_TRUE(backend->IsPlaying(v));
  // std::unique only finds equal neighbours, hence the sort. An unchanged end means that no two
  // voices share an id.
  std::sort(voices.begin(), voices.end());
  EXPECT_EQ(std::unique(voices.begin(), voices.end()), voices.end());
}

TEST_F(MixerAudioBackendTest, ReleasedClipsLetTheirSamplesGo) {
  AudioClipPtr clip = Clip("Audio/SFX/Ding.wav", "Audio/SFX/Ding");
  backend->Play({clip, 1, 1, false, 0});
  EXPECT_EQ(backend->ChunkCount(), 1u);
  clip.reset();
  // The 0.1 s passed is shorter than the 0.2 s clip. The chunk count must fall to zero in this one
  // Update after the test gives up its pointer.
  backend->Update(0.1f);
  EXPECT_EQ(backend->ChunkCount(), 0u);
}

TEST_F(MixerAudioBackendTest, TheRecordedMixKeepsQuietSoundsAndNeverReachesFullScale) {
  testing::WriteWav(dir + "/Audio/SFX/Loud.wav", 0.3, 44100, 2, 16, false, 0.99);
  struct Case {
    int voices;
    float volume;
    float lo, hi;  // the recording's peak lies between
  };
  // A single tone of amplitude 0.4 must be recorded at its own level, within 0.01. Eight tones of
  // 0.99 would sum to 7.92 and must come out between 0.85 and 0.96.
  for (Case c : {Case{1, 1, 0.39f, 0.41f}, Case{8, 1, 0.85f, 0.96f}}) {
    SCOPED_TRACE(c.voices);
    const std::string file = dir + "/mix" + std::to_string(c.voices) + ".wav";
    // Without this reset the assignment below would open the new device while the old one still
    // exists, since the old backend is destroyed only after Open returns.
    backend.reset();
    std::string error;
    backend = MixerAudioBackend::Open(error, file);
    ASSERT_NE(backend, nullptr) << error;
    AudioClipPtr clip = Clip(c.voices == 1 ? "Audio/SFX/Ding.wav" : "Audio/SFX/Loud.wav", "clip");
    VoiceId last = 0;
    for (int i = 0; i < c.voices; ++i) last = backend->Play({clip, c.volume, 1, false, 0});
    // All voices play the same clip at the same pitch, so once the last one started is over, the
    // others are too.
    ASSERT_TRUE(EndsWithin(last, std::chrono::seconds(5)));
    // The backend is closed before its recording is read back, as the file is still being written
    // until then.
    backend.reset();
    testing::Pcm16File mix = testing::ReadWav16(file);
    ASSERT_GT(mix.samples.size(), 0u);
    EXPECT_EQ(testing::FullScaleCount(mix), 0);
    EXPECT_GE(testing::PeakOf(mix), c.lo);
    EXPECT_LE(testing::PeakOf(mix), c.hi);
  }
}

TEST_F(MixerAudioBackendTest, SourcesPlayThroughTheDeviceWithoutErrors) {
  Context ctx;
  // Capturing starts before the audio system is made, so errors logged during its construction are
  // caught as well.
  ctx.GetLog().StartCapture();
  // The audio system takes over the backend. The fixture's pointer is null from here on, and the
  // reset in TearDown then does nothing.
  auto& audio = ctx.Provide(std::make_unique<AudioSystem>(ctx, std::move(backend), dir));
  auto* source = ctx.CreateEmptyScene().CreateObject("sfx")->AddComponent<AudioSource>();
  source->clip = audio.LoadClip("Audio/SFX/Ding");
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  // The sleep lets the device get through the clip, while Frame moves the game on. Sixty rounds of
  // 50 ms allow at least 3 s for a sound of 0.2 s.
  for (int i = 0; i < 60 && source->IsPlaying(); ++i) {
    ctx.Frame(1 / 60.f);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_FALSE(source->IsPlaying());
  for (const LogEntry& e : ctx.GetLog().Captured()) EXPECT_NE(e.level, LogLevel::Error) << e.message;
}

}  // namespace
}  // namespace engine::audio
