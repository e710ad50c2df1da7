/*
 * Plays sources through an AudioSystem whose null backend makes no sound but tracks voices and
 * records each play. Sound time moves only with the context's frames, so a test covers seconds of
 * playing without waiting for them. Changes to a source's fields reach its voice in a later frame,
 * which is why tests run frames between a change and its check.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "tests/engine/audio/SoundFiles.h"

namespace engine::audio {
namespace {

// Gives each test its own sound directory with a 1 s Ding, a 0.1 s Click and 2 s of music, and an
// audio system reading from it. The lengths matter: the tests run frames to just before and just
// after a clip's end.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = ::testing::TempDir() + "/sounds-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(root + "/Audio/SFX");
    testing::WriteWav(root + "/Audio/SFX/Ding.wav", 1.0);
    testing::WriteWav(root + "/Audio/SFX/Click.wav", 0.1);
    testing::WriteOgg(root + "/Audio/BGM1.ogg", 2.0);
    auto backend = std::make_unique<NullAudioBackend>();
    // Taken before the move, as the audio system owns the backend from then on. The pointer is
    // good for as long as that system keeps it.
    null = backend.get();
    null->Record();
    audio = &ctx.Provide(std::make_unique<AudioSystem>(ctx, std::move(backend), root));
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  AudioSource& Source(const char* path, const char* name = "sfx") {
    auto* s = scene.CreateObject(name)->AddComponent<AudioSource>();
    s->clip = audio->LoadClip(path);
    return *s;
  }
  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest frame, so 0.9 s is 54 frames and a float error can't drop
    // one.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) ctx.Frame(1 / 60.f);
  }

  std::string root;
  Context ctx;
  // Initialised from ctx, so it has to stay declared after it.
  Scene& scene = ctx.CreateEmptyScene();
  NullAudioBackend* null = nullptr;
  AudioSystem* audio = nullptr;
};

TEST_F(AudioSourceTest, ClipsAreFoundByPathWithoutExtensionAndKept) {
  AudioClipPtr ding = audio->LoadClip("Audio/SFX/Ding");
  ASSERT_NE(ding, nullptr);
  EXPECT_EQ(ding->File(), root + "/Audio/SFX/Ding.wav");
  // The same pointer comes back, so sources playing one sound share its clip.
  EXPECT_EQ(audio->LoadClip("Audio/SFX/Ding"), ding);
  AudioClipPtr music = audio->LoadClip("Audio/BGM1");
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->File(), root + "/Audio/BGM1.ogg");
  // The path must come without its extension, even when such a file exists.
  EXPECT_EQ(audio->LoadClip("Audio/SFX/Ding.wav"), nullptr);
  EXPECT_EQ(audio->LoadClip(""), nullptr);
  // A missing clip is looked for again.
  EXPECT_EQ(audio->LoadClip("Audio/SFX/Win"), nullptr);
  testing::WriteWav(root + "/Audio/SFX/Win.wav", 0.2);
  EXPECT_NE(audio->LoadClip("Audio/SFX/Win"), nullptr);
}

TEST_F(AudioSourceTest, EveryPlayIsRecordedAndLastsTheClipsLength) {
  AudioSource& s = Source("Audio/SFX/Ding");
  s.volume = 0.5f;
  s.Play();
  ASSERT_EQ(null->Plays().size(), 1u);
  EXPECT_EQ(null->Plays()[0].path, "Audio/SFX/Ding");
  EXPECT_FLOAT_EQ(null->Plays()[0].volume, 0.5f);
  EXPECT_FALSE(null->Plays()[0].loop);
  EXPECT_TRUE(s.IsPlaying());
  Run(0.9f);
  EXPECT_TRUE(s.IsPlaying());
  // 1.1 s in all, just past the end of the 1 s clip.
  Run(0.2f);
  EXPECT_FALSE(s.IsPlaying());
  // Play again starts from the beginning.
  s.Play();
  Run(0.5f);
  s.Play();
  Run(0.9f);
  // 1.4 s after the first of these two plays but 0.9 s after the second, so only a restart can
  // explain that it still sounds.
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_EQ(null->Plays().size(), 3u);
}

// A long headless run plays sounds for hours: what is kept of them must not grow with it.
TEST_F(AudioSourceTest, PlaysAreKeptOnlyWhileRecordingAndOnlyTheNewestUpToTheBound) {
  AudioSource& s = Source("Audio/SFX/Click");
  null->StopRecording();
  for (int i = 0; i < 50; ++i) s.Play();
  EXPECT_TRUE(null->Plays().empty());
  EXPECT_TRUE(s.IsPlaying());  // sounds still play and end as before
  Run(0.2f);
  EXPECT_FALSE(s.IsPlaying());
  // With room for three, the five plays leave 0.3, 0.4 and 0.5, oldest first.
  null->Record(3);
  for (float volume : {0.1f, 0.2f, 0.3f, 0.4f, 0.5f}) {
    s.volume = volume;
    s.Play();
  }
  ASSERT_EQ(null->Plays().size(), 3u);
  EXPECT_FLOAT_EQ(null->Plays().front().volume, 0.3f);
  EXPECT_FLOAT_EQ(null->Plays().back().volume, 0.5f);
  // A smaller bound also trims what is already recorded: 0.3 goes and 0.4 becomes the front.
  null->Record(2);
  EXPECT_EQ(null->Plays().size(), 2u);
  EXPECT_FLOAT_EQ(null->Plays().front().volume, 0.4f);
}

TEST_F(AudioSourceTest, AllSourcesBusyUntilTheirClipsEnd) {
  std::vector<AudioSource*> bank;
  // Ten sources share one clip, and with no voice limit set each gets a voice of its own.
  for (int i = 0; i < 10; ++i) bank.push_back(&Source("Audio/SFX/Ding", "bank"));
  for (AudioSource* s : bank) s->Play();
  Run(0.5f);
  int busy = 0;
  for (AudioSource* s : bank) busy += s->IsPlaying();
  EXPECT_EQ(busy, 10);
  EXPECT_EQ(null->PlayingCount(), 10);
  Run(0.6f);
  for (AudioSource* s : bank) EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioSourceTest, LoopsPlayUntilStoppedAndPitchChangesTheLength) {
  AudioSource& music = Source("Audio/BGM1", "bgm");
  music.loop = true;
  music.Play();
  EXPECT_TRUE(null->Plays().back().loop);
  // More than twice the music's 2 s, so it must have started over.
  Run(5);
  EXPECT_TRUE(music.IsPlaying());
  music.Stop();
  EXPECT_FALSE(music.IsPlaying());
  AudioSource& fast = Source("Audio/SFX/Ding");
  // Double pitch halves the 1 s clip to 0.5 s: still playing at 0.45 s, over at 0.55 s.
  fast.pitch = 2;
  fast.Play();
  EXPECT_FLOAT_EQ(null->Plays().back().pitch, 2);
  Run(0.45f);
  EXPECT_TRUE(fast.IsPlaying());
  Run(0.1f);
  EXPECT_FALSE(fast.IsPlaying());
}

TEST_F(AudioSourceTest, SoundKeepsPlayingWhileGameTimeIsStopped) {
  AudioSource& s = Source("Audio/SFX/Ding");
  s.Play();
  // Stops scaled time only. Sounds run on real frame time and so end as usual.
  ctx.GetTime().SetTimeScale(0);
  Run(1.1f);
  EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioSourceTest, DisablingDeactivatingOrDestroyingStopsTheSound) {
  AudioSource& a = Source("Audio/SFX/Ding");
  AudioSource& b = Source("Audio/SFX/Ding");
  AudioSource& c = Source("Audio/SFX/Ding");
  for (AudioSource* s : {&a, &b, &c}) s->Play();
  EXPECT_EQ(null->PlayingCount(), 3);
  // Three ways for a source to go out of use. The frames run afterwards give the system the chance
  // to end all three voices.
  a.SetEnabled(false);
  b.GetObject().SetActive(false);
  scene.Destroy(&c.GetObject());
  Run(0.1f);
  EXPECT_EQ(null->PlayingCount(), 0);
  EXPECT_FALSE(a.IsPlaying());
  a.Play();  // a disabled source stays silent
  EXPECT_EQ(null->PlayingCount(), 0);
}

TEST_F(AudioSourceTest, VolumeChangesReachTheSoundThatIsPlaying) {
  AudioSource& music = Source("Audio/BGM1", "bgm");
  music.volume = 0.2f;
  music.loop = true;
  music.Play();
  music.volume = 0.05f;
  EXPECT_FLOAT_EQ(null->Plays().back().volume, 0.2f);
  VoiceId voice = null->Plays().back().voice;
  // Setting the field alone changes nothing yet: the voice gets the new volume in the next frame.
  EXPECT_FLOAT_EQ(null->VolumeOf(voice), 0.2f);
  Run(1 / 60.f);
  // The record keeps what was asked at play; the voice follows the change.
  EXPECT_FLOAT_EQ(null->Plays().back().volume, 0.2f);
  EXPECT_FLOAT_EQ(null->VolumeOf(voice), 0.05f);
  music.volume = 3;
  Run(1 / 60.f);
  // A volume of 3 is held to the top of the range, 1.
  EXPECT_FLOAT_EQ(null->VolumeOf(voice), 1);
  music.Stop();
  // -1 marks a voice that no longer plays, which 0 could not, being a valid volume.
  EXPECT_FLOAT_EQ(null->VolumeOf(voice), -1);
}

TEST_F(AudioSourceTest, SpatialSourcesFadeWithDistanceAndPanToTheListenersSide) {
  scene.CreateObject("Listener")->AddComponent<AudioListener>();
  AudioSource& s = Source("Audio/SFX/Ding");
  s.GetTransform().SetPosition({10, 0, 0});
  struct Case {
    float blend;
    float volume;
    float pan;
  } cases[] = {{0, 1, 0}, {1, 0.1f, 1}, {0.5f, 0.55f, 0.5f}};
  // At distance 10 a fully spatial sound drops to 1 / 10 and pans all the way right. Half a blend
  // lies midway to the flat sound: (1 + 0.1) / 2 = 0.55, with pan 0.5.
  for (const Case& c : cases) {
    s.spatialBlend = c.blend;
    float volume, pan;
    // Mix is asked directly, so the source need not be playing.
    audio->Mix(s, volume, pan);
    EXPECT_NEAR(volume, c.volume, 1e-5f) << c.blend;
    EXPECT_NEAR(pan, c.pan, 1e-5f) << c.blend;
  }
  s.GetTransform().SetPosition({-0.5f, 0, 0});  // inside the full-volume distance, on the left
  s.spatialBlend = 1;
  float volume, pan;
  audio->Mix(s, volume, pan);
  EXPECT_FLOAT_EQ(volume, 1);
  EXPECT_NEAR(pan, -1, 1e-5f);
}

TEST(AudioWithoutServiceTest, SourcesStaySilentWithoutAnAudioService) {
  Context ctx;
  auto* s = ctx.CreateEmptyScene().CreateObject("s")->AddComponent<AudioSource>();
  // Built by hand, since there is no audio system here to load it. Play has to cope with the
  // missing service, and so does the frame after it.
  s->clip = std::make_shared<AudioClip>("Audio/SFX/Ding", "/nowhere.wav", 1.0, 22050, 1);
  s->Play();
  EXPECT_FALSE(s->IsPlaying());
  ctx.Frame(1 / 60.f);
}

TEST_F(AudioSourceTest, AClipWithAVoiceLimitSoundsOnlyThatManyTimesAtOnce) {
  audio->SetVoiceLimit("Audio/SFX/Ding", 3);
  std::vector<AudioSource*> dings;
  // 0.5, 0.3 and 0.6 fill the three voices. 0.2 and 0.25 are below the quietest of them, 0.3, and
  // are turned away.
  for (float volume : {0.5f, 0.3f, 0.6f, 0.2f, 0.25f}) {  // the last two are quieter than all three playing
    AudioSource& s = Source("Audio/SFX/Ding");
    s.volume = volume;
    s.Play();
    dings.push_back(&s);
  }
  // Lists volumes in the order the sources were made, not the order they were played, which is the
  // order the expected lists follow.
  auto playing = [&] {
    std::vector<float> volumes;
    for (AudioSource* s : dings)
      if (s->IsPlaying()) volumes.push_back(s->volume);
    return volumes;
  };
  EXPECT_EQ(playing(), (std::vector<float>{0.5f, 0.3f, 0.6f}));
  // A louder one takes the place of the quietest.
  dings[3]->volume = 0.9f;
  // 0.9 beats the quietest voice, so the 0.3 source falls silent and the count stays at three.
  dings[3]->Play();
  EXPECT_EQ(playing(), (std::vector<float>{0.5f, 0.6f, 0.9f}));
  // Other clips are not limited, and the limit can be lifted.
  AudioSource& click = Source("Audio/SFX/Click");
  click.Play();
  EXPECT_TRUE(click.IsPlaying());
  // 0 means no limit, so even the 0.25 source now gets a voice, the fourth.
  audio->SetVoiceLimit("Audio/SFX/Ding", 0);
  dings[4]->Play();
  EXPECT_EQ(playing().size(), 4u);
  // Once the voices end there is room again.
  Run(1.1f);
  audio->SetVoiceLimit("Audio/SFX/Ding", 1);
  dings[1]->Play();
  // With a single voice allowed, 0.5 pushes out the 0.3 that was just started.
  dings[0]->Play();
  EXPECT_EQ(playing(), (std::vector<float>{0.5f}));
}

}  // namespace
}  // namespace engine::audio
