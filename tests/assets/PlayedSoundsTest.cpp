// Every sound path the game plays resolves to a file that decodes, at matched levels; the music
// tracks are long enough and loop without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tests/assets/ResourceFiles.h"

namespace quorvella::assets_test {
namespace {

// `music` chooses the limits: how long the sound must be, which window measures its level and
// which group it is compared with.
struct Played {
  const char* path;
  bool music;
};

constexpr Played kPlayed[] = {
    {"Audio/SFX/MouseClick", false}, {"Audio/SFX/Ding", false},   {"Audio/SFX/Close", false},
    {"Audio/SFX/Toggle", false},     {"Audio/SFX/Shuffle", false}, {"Audio/SFX/Popup", false},
    {"Audio/SFX/CoinUI", false},     {"Audio/SFX/Wood", false},    {"Audio/SFX/Win", false},
    {"Audio/SFX/Roll", false},       {"Audio/SFX/Lose", false},    {"Audio/SFX/Impact", false},
    {"Audio/SFX/ClickBoard", false}, {"Audio/SFX/CoinsPouring", false},
    {"Audio/BGM0", true},            {"Audio/BGM1", true},         {"Audio/BGM2", true},
};

// Decodes every played sound once for all the tests of this file.
const std::map<std::string, DecodedSound>& Sounds() {
  // A function-local static, so the decoding happens on the first call and later tests reuse the
  // result.
  static const std::map<std::string, DecodedSound> sounds = [] {
    std::map<std::string, DecodedSound> m;
    for (const Played& p : kPlayed) {
      // A path without a file gets no entry, and at() then throws in the test that asks for it. A
      // file that fails to decode does get an entry, with no samples.
      if (auto file = Resolve(p.path)) m[p.path] = DecodeSound(*file);
    }
    return m;
  }();
  return sounds;
}

// Slides a window over the samples in one pass: each new square is added and the one that leaves
// is subtracted, and the largest sum gives the level. A short effect is thus judged by its loudest
// moment, not diluted by its tail.
float LoudestWindowRms(const DecodedSound& s, double windowSeconds) {
  // Cut to whole frames before multiplying by the channels: 0.05 s at 22050 Hz is 1102.5, so 1102
  // frames, or 2204 samples in stereo. A sound shorter than the window is measured over its full
  // length.
  const std::size_t window = std::min(s.samples.size(), std::size_t(windowSeconds * s.rate) * s.channels);
  double sum = 0, best = 0;
  for (std::size_t i = 0; i < s.samples.size(); ++i) {
    sum += double(s.samples[i]) * s.samples[i];
    if (i >= window) sum -= double(s.samples[i - window]) * s.samples[i - window];
    best = std::max(best, sum);
  }
  return float(std::sqrt(best / window));
}

// Both arguments count frames, not samples, and the range must lie inside the sound.
float Rms(const DecodedSound& s, std::size_t fromFrame, std::size_t frames) {
  double sum = 0;
  for (std::size_t i = fromFrame * s.channels; i < (fromFrame + frames) * s.channels; ++i) sum += double(s.samples[i]) * s.samples[i];
  return float(std::sqrt(sum / (frames * s.channels)));
}

// Works on a copy because nth_element reorders it; `v` must not be empty. An even count gives the
// upper of the two middle values: for the 14 effects, index 7, the eighth smallest.
float Median(std::vector<float> v) {
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

TEST(PlayedSounds, EveryPathResolvesToAFileThatDecodes) {
  for (const Played& p : kPlayed) {
    SCOPED_TRACE(p.path);
    const auto file = Resolve(p.path);
    ASSERT_TRUE(file.has_value()) << "no file for the path";
    const DecodedSound& s = Sounds().at(p.path);
    EXPECT_FALSE(s.samples.empty()) << file->string() << " does not decode";
    EXPECT_TRUE(s.rate == 22050 || s.rate == 44100) << s.rate;
    EXPECT_TRUE(s.channels == 1 || s.channels == 2) << s.channels;
  }
}

TEST(PlayedSounds, EffectsAreShortAndStartAtOnceMusicRunsAMinuteOrMore) {
  for (const Played& p : kPlayed) {
    SCOPED_TRACE(p.path);
    const DecodedSound& s = Sounds().at(p.path);
    if (p.music) {
      EXPECT_GE(s.Seconds(), 60.0);
      continue;
    }
    EXPECT_GT(s.Seconds(), 0.03);
    EXPECT_LT(s.Seconds(), 3.0);
    // A click heard late feels broken: the sound must begin within 15 ms.
    const auto first = std::find_if(s.samples.begin(), s.samples.end(), [](float v) { return std::abs(v) > 0.02f; });
    ASSERT_NE(first, s.samples.end()) << "silent";
    // The index counts interleaved samples, so it is divided by the channels first: 882 in stereo
    // at 44100 Hz is frame 441, or 0.01 s.
    EXPECT_LT(double(first - s.samples.begin()) / s.channels / s.rate, 0.015);
  }
}

TEST(PlayedSounds, LevelsAreMatchedWithoutClippingOrOffset) {
  std::vector<float> effectLevels, musicLevels;
  for (const Played& p : kPlayed) {
    SCOPED_TRACE(p.path);
    const DecodedSound& s = Sounds().at(p.path);
    float peak = 0;
    double mean = 0;
    std::size_t clipped = 0;
    for (float v : s.samples) {
      peak = std::max(peak, std::abs(v));
      mean += v;
      // With 16-bit samples scaled by 32768, a magnitude of 32736 or more counts as clipped.
      clipped += std::abs(v) >= 0.999f;
    }
    mean /= s.samples.size();
    EXPECT_EQ(clipped, 0u);
    EXPECT_GT(peak, 0.3f) << "too quiet";
    EXPECT_LT(std::abs(mean), 0.01) << "DC offset";
    (p.music ? musicLevels : effectLevels).push_back(LoudestWindowRms(s, p.music ? 1.0 : 0.05));
  }
  // Within 6 dB of the typical level of their kind, so no effect leaps out or vanishes.
  for (const auto* levels : {&effectLevels, &musicLevels}) {
    const float median = Median(*levels);
    for (float level : *levels) {
      // Half and double the amplitude are about 6 dB down and up. Effects and music each have
      // their own median, as their windows differ.
      EXPECT_GT(level, median / 2);
      EXPECT_LT(level, median * 2);
    }
  }
}

TEST(PlayedSounds, EveryPathHasItsOwnSound) {
  for (std::size_t i = 0; i < std::size(kPlayed); ++i) {
    for (std::size_t j = i + 1; j < std::size(kPlayed); ++j) {
      EXPECT_NE(Sounds().at(kPlayed[i].path).samples, Sounds().at(kPlayed[j].path).samples)
          << kPlayed[i].path << " and " << kPlayed[j].path << " are the same sound";
    }
  }
}

TEST(Music, LoopsWithoutASeamOrAFade) {
  for (const Played& p : kPlayed) {
    if (!p.music) continue;
    SCOPED_TRACE(p.path);
    const DecodedSound& s = Sounds().at(p.path);
    const std::size_t frames = s.samples.size() / s.channels;
    ASSERT_GT(frames, std::size_t(s.rate));
    for (int c = 0; c < s.channels; ++c) {
      std::vector<float> steps;
      // Steps are taken within one channel, between neighbouring frames; neighbours in the array
      // may belong to different channels.
      for (std::size_t f = 1; f < frames; ++f) steps.push_back(std::abs(s.samples[f * s.channels + c] - s.samples[(f - 1) * s.channels + c]));
      std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
      // The step that about 99.9% of the others do not exceed. Taking the largest instead would
      // let one sharp drum hit excuse an audible seam.
      const float ordinary = steps[steps.size() * 999 / 1000];
      // The jump from the last frame back to the first, which is what a looping player makes.
      const float seam = std::abs(s.samples[c] - s.samples[(frames - 1) * s.channels + c]);
      EXPECT_LE(seam, ordinary) << "channel " << c << ": a click where the loop wraps";
    }
    // The level carries on over the wrap: no fade-out at the end, no fade-in at the start.
    const std::size_t span = 2 * s.rate;
    const float end = Rms(s, frames - span, span), start = Rms(s, 0, span);
    EXPECT_GT(start, end / 2);
    EXPECT_LT(start, end * 2);
  }
}

}  // namespace
}  // namespace quorvella::assets_test
