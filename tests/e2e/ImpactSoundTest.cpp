// The dice's knocks: as loud as the blow, and never more than a few at once.
#include "game/play/ImpactSound.h"

#include <gtest/gtest.h>

#include <set>

#include "TurnSteps.h"
#include "game/core/AudioManager.h"

namespace {

TEST(ImpactSoundTest, AKnockGrowsWithTheSpeedOfTheBlow) {
  struct Case {
    float speed;  // m/s
    float volume;
  };
  // Both ends are flat: a speed at or under kSilentBelow, a negative one included, gives 0, and
  // one from kFullFrom up gives 1.
  for (Case c : {Case{0, 0}, Case{0.1f, 0}, Case{ImpactSound::kSilentBelow, 0}, Case{ImpactSound::kFullFrom, 1},
                 Case{30, 1}, Case{-1, 0}})
    EXPECT_FLOAT_EQ(ImpactSound::VolumeForSpeed(c.speed), c.volume) << c.speed;
  // Starting from 0 means that the first step, 0.5 m/s, must already be audible; after it each
  // step of 0.5 must be strictly louder and still under full volume.
  float last = 0;
  for (float speed = 0.5f; speed < ImpactSound::kFullFrom; speed += 0.5f) {
    const float volume = ImpactSound::VolumeForSpeed(speed);
    EXPECT_GT(volume, last) << speed;
    EXPECT_LT(volume, 1) << speed;
    last = volume;
  }
}

// Frame by frame through real throws: how many knocks sound at once, and how loud each began.
TEST(ImpactSoundTest, DiceLandingTogetherSoundAtMostTheCapAtVolumesOfTheirBlows) {
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    GameHarness game(TurnOptions(seed));
    EnterBoard(game, 0);
    Stake(game, "RED", "100");
    game.Audio().ClearPlays();
    Pull(game, true);
    int most = 0;
    // 720 frames of 1/60 s are 12 s of play. They are stepped one by one so that a short overlap
    // of knocks is not missed between samples.
    for (int frame = 0; frame < 60 * 12; ++frame) {
      game.Ok({{"cmd", "step"}, {"frames", 1}});
      int sounding = 0;
      // The record also holds plays that have ended, so each knock's voice is asked whether it
      // still sounds.
      for (const auto& play : game.Audio().Plays())
        sounding += play.path == ImpactSound::kPath && game.Audio().IsPlaying(play.voice);
      most = std::max(most, sounding);
    }
    EXPECT_EQ(most, ImpactSound::kMostAtOnce) << "the landing is a burst that meets the cap, and no more";
    // A set keeps equal volumes once, so the check after the loop asks for at least four different
    // loudnesses in one throw.
    std::set<float> volumes;
    for (const auto& play : game.Audio().Plays()) {
      if (play.path != ImpactSound::kPath) continue;
      volumes.insert(play.volume);
      EXPECT_GT(play.volume, 0);
      EXPECT_LE(play.volume, AudioManager::Instance().sfx_volume);
    }
    EXPECT_GT(volumes.size(), 3u) << "hard and soft blows sound differently";
  }
}

}  // namespace
