// The sound bank and the music over the null sound backend, which records every play.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/HeadlessServices.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Context.h"
#include "game/core/AudioManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
const std::string kClick = "Audio/SFX/MouseClick";  // 0.09 s
const std::string kWin = "Audio/SFX/Win";           // 2.4 s

// Members are built in the order they are declared, so ctx must stay above scene, which is created
// from it. The manager is fetched in SetUp, once the services it plays through exist.
class AudioFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.GetLog().StartCapture();
    ctx.GetLog().SetQuiet(true);
    engine::app::ProvideHeadlessServices(ctx, std::string(QUORVELLA_ASSETS_DIR) + "/Resources");
    // Recording starts before the manager is first used, so the tests can count plays from zero.
    Backend().Record();
    audio = &AudioManager::Instance();
  }
  engine::audio::NullAudioBackend& Backend() {
    // Needs the services from SetUp. The cast is to a reference, so a backend of another kind
    // throws std::bad_cast instead of giving null.
    return dynamic_cast<engine::audio::NullAudioBackend&>(ctx.Find<engine::audio::AudioSystem>()->Backend());
  }
  // Calling back() on an empty list is undefined, so check that something has played before using
  // this.
  const engine::audio::PlayRecord& LastPlay() { return Backend().Plays().back(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) ctx.Frame(kFrame);
  }
  // Keeps every bank source busy with the long effect.
  void FillTheBank() {
    // Sources left playing would make the bank grow during the loop below, so they are stopped
    // first. No frame runs in between, so none of the new effects can end before the bank is full.
    for (auto* source : audio->sfx_audiosouces) source->Stop();
    const std::size_t size = audio->sfx_audiosouces.size();
    for (std::size_t i = 0; i < size; ++i) audio->play_sfx(kWin);
    ASSERT_EQ(audio->sfx_audiosouces.size(), size);
  }

  engine::Context ctx;
  engine::Scene& scene = ctx.CreateEmptyScene();
  AudioManager* audio = nullptr;
};

TEST_F(AudioFixture, TheFirstUseBuildsTheListenerAndTenSourcesThatSurviveSceneLoads) {
  EXPECT_EQ(&AudioManager::Instance(), audio) << "one per run";
  engine::SceneObject* root = audio->g_instance_parent();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Name(), "AudioManager");
  // The persistent scene is a different one from the fixture's own scene, which is what lets the
  // sources outlive scene loads.
  EXPECT_EQ(&root->GetScene(), &ctx.PersistentScene());
  EXPECT_NE(root->GetComponent<engine::audio::AudioListener>(), nullptr);
  ASSERT_EQ(audio->sfx_audiosouces.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    engine::audio::AudioSource* source = audio->sfx_audiosouces[i];
    // The first ten are numbered from 1, so index 9 holds sfx10.
    EXPECT_EQ(source->GetObject().Name(), "sfx" + std::to_string(i + 1));
    EXPECT_EQ(source->GetObject().Parent(), root);
    EXPECT_EQ(source->GetTransform().LocalPosition(), engine::Vec3(0, 0, 0));
    EXPECT_EQ(audio->get_transform_from_asrouce(source).parent, root);
  }
  EXPECT_EQ(audio->bgm_volume, 0.2f);
  EXPECT_EQ(audio->sfx_volume, 0.5f);
  EXPECT_TRUE(audio->isBGMOn());
  EXPECT_TRUE(audio->isSFXOn());
  EXPECT_EQ(root->GetComponent<engine::audio::AudioSource>(), nullptr) << "the music source comes on first use";
  engine::audio::AudioSource* music = audio->get_bgm_ausource();
  EXPECT_EQ(music, root->GetComponent<engine::audio::AudioSource>());
  EXPECT_EQ(audio->get_bgm_ausource(), music);
}

TEST_F(AudioFixture, WithEveryEffectSourceBusyTheEleventhEffectCreatesSfx10) {
  FillTheBank();
  ASSERT_EQ(Backend().PlayingCount(), 10);
  audio->play_sfx(kClick);
  ASSERT_EQ(audio->sfx_audiosouces.size(), 11u);
  engine::audio::AudioSource* added = audio->sfx_audiosouces.back();
  // A source added later is named after the bank's size before it joins: 10 gives sfx10, which the
  // tenth source already has, and 11 gives sfx11. Names are therefore no unique key for a source.
  EXPECT_EQ(added->GetObject().Name(), "sfx10");
  EXPECT_EQ(audio->sfx_audiosouces[9]->GetObject().Name(), "sfx10") << "a second object of that name";
  EXPECT_EQ(added->GetObject().Parent(), audio->g_instance_parent());
  EXPECT_TRUE(added->IsPlaying());
  audio->play_sfx(kClick);
  EXPECT_EQ(audio->sfx_audiosouces.back()->GetObject().Name(), "sfx11");
  // 200 frames are about 3.3 s, longer than the 2.4 s effect. The next effect then finds a free
  // source, and the size stays at 10 + 2 = 12.
  Frames(200);  // everything has ended: the bank does not shrink
  audio->play_sfx(kClick);
  EXPECT_EQ(audio->sfx_audiosouces.size(), 12u);
}

TEST_F(AudioFixture, AnEffectPlaysOnTheLastFreeSource) {
  // The highest free index wins: with 7, 8 and 9 busy it is 6, and with 0 to 8 busy it is 9.
  struct Case {
    std::vector<int> busy;  // bank indices kept playing
    int expected;
  } cases[] = {{{}, 9}, {{9}, 8}, {{7, 8, 9}, 6}, {{0, 1, 2, 3, 4, 5, 6, 7, 8}, 9}};
  for (const Case& c : cases) {
    for (auto* source : audio->sfx_audiosouces) source->Stop();
    for (int i : c.busy) {
      // Clips are started on the sources directly, since play_sfx would choose the source itself
      // and could not keep a given index busy.
      audio->sfx_audiosouces[i]->clip = ctx.Find<engine::audio::AudioSystem>()->LoadClip(kWin);
      audio->sfx_audiosouces[i]->Play();
    }
    EXPECT_EQ(audio->get_source_inbank(), audio->sfx_audiosouces[c.expected]);
  }
  FillTheBank();
  // With the other nine sources playing, index 3 can be chosen only because its object is
  // inactive.
  audio->sfx_audiosouces[3]->GetObject().SetActive(false);
  EXPECT_EQ(audio->get_source_inbank(), audio->sfx_audiosouces[3]) << "an inactive source counts as free";
}

TEST_F(AudioFixture, TheEffectsSwitchSilencesThePathFormsButNotTheClipForm) {
  // The toggle returns the new state, so false means the effects are now off.
  EXPECT_FALSE(audio->toggleSFX());
  audio->play_sfx(kClick);
  audio->play_sfx(kClick, {0, 0, 0}, 0.0f);
  audio->play_sfx(kClick, {0, 0, 0}, 1.0f, true, 1.0f, 0.0f);
  EXPECT_TRUE(Backend().Plays().empty());
  // The form that takes a clip does not look at the switch: it plays at sfx_volume, 0.5, while the
  // effects are off.
  audio->play_sfx(ctx.Find<engine::audio::AudioSystem>()->LoadClip(kClick));
  ASSERT_EQ(Backend().Plays().size(), 1u);
  EXPECT_FLOAT_EQ(LastPlay().volume, 0.5f);
  audio->sfxon(true);
  // The third argument is a volume factor, giving 0.5 * 0.5 = 0.25, and the fifth is the pitch.
  audio->play_sfx(kClick, {0, 0, 0}, 0.5f, true, 1.5f, 0.0f);
  ASSERT_EQ(Backend().Plays().size(), 2u);
  EXPECT_FLOAT_EQ(LastPlay().volume, 0.25f) << "sfx_volume times the factor";
  EXPECT_FLOAT_EQ(LastPlay().pitch, 1.5f);
  audio->play_sfx(engine::audio::AudioClipPtr());
  EXPECT_EQ(Backend().Plays().size(), 2u) << "an absent clip plays nothing";
}

TEST_F(AudioFixture, EffectClipsAreLoadedOnceAndAMissingOneIsLoggedAndLookedForAgain) {
  audio->play_sfx(kClick);
  auto cached = audio->clip_bank.at(kClick);
  audio->play_sfx(kClick);
  EXPECT_EQ(audio->clip_bank.at(kClick), cached);
  audio->play_sfx("Audio/SFX/Nope");
  audio->play_sfx("Audio/SFX/Nope");
  // A failed load leaves no entry in the bank, so the second request searches again and logs a
  // second error.
  EXPECT_EQ(audio->clip_bank.count("Audio/SFX/Nope"), 0u);
  const auto& log = ctx.GetLog().Captured();
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const engine::LogEntry& e) {
                            return e.level == engine::LogLevel::Error && e.message == "Audio/SFX/Nope";
                          }),
            2)
      << "the path alone, each time";
  EXPECT_EQ(Backend().Plays().size(), 2u);
}

TEST_F(AudioFixture, APlacedEffectStaysWhereItWasPutUntilAnAttachedOneTakesItsSourceBack) {
  // The false leaves the source unattached: it loses its parent and stands at the given world
  // position. The last argument becomes its spatialBlend.
  audio->play_sfx(kClick, {5, 0, 0}, 1.0f, false, 1.0f, 1.0f);
  engine::audio::AudioSource* placed = audio->sfx_audiosouces[9];
  EXPECT_EQ(placed->GetObject().Parent(), nullptr);
  EXPECT_EQ(placed->GetTransform().Position(), engine::Vec3(5, 0, 0));
  EXPECT_EQ(placed->spatialBlend, 1.0f);
  // 12 frames are 0.2 s, more than the click's 0.09 s.
  Frames(12);  // the click is over: its source is the last free one again
  EXPECT_EQ(placed->GetTransform().Position(), engine::Vec3(5, 0, 0));
  // The short form attaches the source again, so parent, local position and blend must all be
  // reset, or the effect would still sound from (5, 0, 0).
  audio->play_sfx(kClick);
  EXPECT_EQ(placed->GetObject().Parent(), audio->g_instance_parent());
  EXPECT_EQ(placed->GetTransform().LocalPosition(), engine::Vec3(0, 0, 0));
  EXPECT_EQ(placed->spatialBlend, 0.0f);
}

TEST_F(AudioFixture, MusicRestartsOnTheSamePathAndResumesFromItsStartWhenSwitchedBackOn) {
  audio->bgmon(true);  // at start-up the remembered path is empty: nothing plays
  EXPECT_TRUE(Backend().Plays().empty());
  audio->play_bgm(std::string("Audio/BGM1"), true);
  ASSERT_EQ(Backend().Plays().size(), 1u);
  EXPECT_EQ(LastPlay().path, "Audio/BGM1");
  EXPECT_FLOAT_EQ(LastPlay().volume, 0.2f);
  EXPECT_TRUE(LastPlay().loop);
  // Written straight to the source, past the manager, so the replay below shows that play_bgm sets
  // the volume again.
  audio->get_bgm_ausource()->volume = 0.05f;  // a quieter track, as the table plays it
  Frames(10);
  audio->play_bgm(std::string("Audio/BGM1"), true);
  EXPECT_EQ(LastPlay().path, "Audio/BGM1");
  EXPECT_FLOAT_EQ(LastPlay().volume, 0.2f) << "restarted at the music volume";

  EXPECT_FALSE(audio->toggleBGM());
  // Switching off empties bgm_playing, yet the path and its loop are remembered elsewhere, as
  // switching back on starts BGM1 again.
  EXPECT_FALSE(audio->bgm_playing.has_value());
  EXPECT_FALSE(audio->get_bgm_ausource()->IsPlaying());
  std::size_t plays = Backend().Plays().size();
  // A track asked for while the music is off is dropped, not queued: BGM1 is still the one that
  // returns.
  audio->play_bgm(std::string("Audio/BGM2"), false);
  EXPECT_EQ(Backend().Plays().size(), plays) << "nothing while the music is off";
  EXPECT_TRUE(audio->toggleBGM());
  ASSERT_EQ(Backend().Plays().size(), plays + 1);
  EXPECT_EQ(LastPlay().path, "Audio/BGM1");
  EXPECT_TRUE(LastPlay().loop) << "the track keeps its loop";
  EXPECT_TRUE(audio->get_bgm_ausource()->IsPlaying());
}

TEST_F(AudioFixture, AMissingTrackLeavesTheMusicAsItWas) {
  audio->play_bgm(std::string("Audio/BGM2"), false);
  audio->play_bgm(std::string("Audio/NoSuchTrack"), true);
  // The load fails before anything is changed, so the remembered path, the clip and the playback
  // all stay with BGM2.
  EXPECT_EQ(audio->bgm_playing, "Audio/BGM2");
  EXPECT_EQ(audio->get_bgm_ausource()->clip->Path(), "Audio/BGM2");
  EXPECT_TRUE(audio->get_bgm_ausource()->IsPlaying());
  audio->bgmon(false);
  EXPECT_FALSE(audio->isBGMOn());
  EXPECT_FALSE(audio->get_bgm_ausource()->IsPlaying());
  EXPECT_EQ(audio->get_bgm_ausource()->clip->Path(), "Audio/BGM2") << "the source keeps its clip";
}

}  // namespace
