#include "engine/audio/SoftLimiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::audio {
namespace {
constexpr int kRate = 44100;

// A stereo sine of `amplitude` on the left and half of it on the right.
std::vector<float> Tone(float amplitude, float seconds, float hz = 220) {
  std::vector<float> samples;
  for (int f = 0; f < static_cast<int>(seconds * kRate); ++f) {
    float v = amplitude * std::sin(2 * 3.14159265f * hz * static_cast<float>(f) / kRate);
    samples.push_back(v);
    samples.push_back(v / 2);
  }
  return samples;
}

float Peak(const std::vector<float>& s, std::size_t from = 0) {
  float p = 0;
  for (std::size_t i = from; i < s.size(); ++i) p = std::max(p, std::abs(s[i]));
  return p;
}

TEST(SoftLimiterTest, QuietSoundPassesUntouched) {
  SoftLimiter limiter(kRate);
  std::vector<float> sound = Tone(limiter.Knee() * 0.99f, 0.5f), original = sound;
  limiter.Process(sound.data(), sound.size() / 2, 2);
  EXPECT_EQ(sound, original);
}

TEST(SoftLimiterTest, LoudSoundStaysBelowTheCeilingAndKeepsItsBalance) {
  for (float amplitude : {0.7f, 1.0f, 2.5f, 8.0f, 1000.0f}) {
    SCOPED_TRACE(amplitude);
    SoftLimiter limiter(kRate);
    std::vector<float> sound = Tone(amplitude, 0.5f);
    limiter.Process(sound.data(), sound.size() / 2, 2);
    EXPECT_LE(Peak(sound), limiter.Ceiling());
    EXPECT_GT(Peak(sound), limiter.Knee());  // limited, not muted
    for (std::size_t i = 0; i < sound.size(); i += 2) ASSERT_NEAR(sound[i + 1], sound[i] / 2, 1e-6f);
  }
}

TEST(SoftLimiterTest, GainComesBackAfterALoudBurst) {
  SoftLimiter limiter(kRate, 0.6f, 0.95f, 0.1f);
  std::vector<float> burst = Tone(4, 0.2f);
  limiter.Process(burst.data(), burst.size() / 2, 2);
  std::vector<float> after = Tone(0.5f, 1.0f);
  limiter.Process(after.data(), after.size() / 2, 2);
  // Held down at first, as a limiter's release does; at full level again well within a second.
  EXPECT_LT(Peak(std::vector<float>(after.begin(), after.begin() + kRate / 10)), 0.45f);
  EXPECT_NEAR(Peak(after, after.size() / 2), 0.5f, 0.005f);
}

}  // namespace
}  // namespace engine::audio
