/*
 * Composes three looping background tracks from chord tables and rhythm patterns and hands them to
 * the catalog. Each tune function places its accompaniment bar by bar in an Arrangement, lays a
 * melody from Melody and MelodyWriter over the same chords, and finishes the mix. Positions and
 * lengths are counted in beats: Arrangement turns positions into frames, while the tunes multiply
 * note lengths by Beat() to get seconds. The random choices made here come from fixed seeds, and
 * the melody has its own generator, so a change to the percussion draws leaves the tune alone.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tools/assetgen/Audio.h"
#include "tools/assetgen/Reverb.h"
#include "tools/assetgen/Rng.h"
#include "tools/assetgen/Synth.h"

namespace assetgen {

namespace {

using namespace synth;
using Chord = std::vector<int>;  // MIDI notes, the root first

// A loop of whole bars in 4/4. Every note is written modulo the loop's length, so what rings past
// the end sounds at the start and the track loops without a seam.
class Arrangement {
 public:
  Arrangement(float bpm, int bars) : beat_(60.f / bpm), bars_(bars) {
    // The length is rounded once for the whole loop: 32 bars at 96 bpm are 128 beats of 0.625 s,
    // so 80 s of frames per side.
    const std::size_t frames = static_cast<std::size_t>(std::lround(bars * 4 * beat_ * kRate));
    left_.assign(frames, 0);
    right_.assign(frames, 0);
  }
  float Beat() const { return beat_; }  // seconds per beat
  int Bars() const { return bars_; }

  // `at` in beats from the start of the loop; pan -1 (left) .. 1 (right).
  void Add(const Samples& note, float at, float gain, float pan) {
    // `at` must not be negative, because the cast to an unsigned type comes before the modulo. A
    // start past the end wraps: beat 129 of a 128-beat loop lands on beat 1.
    const std::size_t start = static_cast<std::size_t>(std::lround(at * beat_ * kRate)) % left_.size();
    // Constant-power pan: -1..1 maps to 0..pi/2, so a centred note gets 0.707 on each side and the
    // summed power is the same at any position.
    const float angle = (pan + 1) * 0.785398f;
    AddInto(left_, note, start, gain * std::cos(angle), true);
    AddInto(right_, note, start, gain * std::sin(angle), true);
  }

  // The reverb runs in loop mode so that its tail wraps like the notes do. Normalise comes after
  // it, since the reverb changes the levels.
  Sound Finish(float reverb) const {
    Sound s{kRate, 2, std::vector<float>(left_.size() * 2)};
    for (std::size_t i = 0; i < left_.size(); ++i) s.samples[2 * i] = left_[i], s.samples[2 * i + 1] = right_[i];
    AddReverb(s, reverb, 0.8f, true);
    Normalise(s, 0.3f, 0.89f);
    return s;
  }

 private:
  float beat_;
  int bars_;
  Samples left_, right_;
};

struct Step {
  float beat, length;
};
using Rhythm = std::vector<Step>;  // two bars

// Steps that start below beat 4 are played over a phrase's first chord, the others over its
// second. The tunes pick patterns by position in this list, so add new ones at the end.
const std::vector<Rhythm>& Rhythms() {
  static const std::vector<Rhythm> r{
      {{0, 1.5f}, {1.5f, 0.5f}, {2, 1}, {3, 1}, {4, 2}, {6, 1}, {7, 1}},
      {{0, 0.5f}, {0.5f, 0.5f}, {1, 1}, {2, 0.5f}, {2.5f, 1.5f}, {4, 1}, {5, 1}, {6, 2}},
      {{0.5f, 0.5f}, {1, 0.5f}, {1.5f, 1}, {2.5f, 1.5f}, {4, 0.5f}, {4.5f, 0.5f}, {5, 1}, {6, 1.5f}},
      {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 4}},
  };
  return r;
}

struct MelodyNote {
  float beat, length;
  int midi;
  float velocity;
};

// A melody over the chords: chord tones on strong beats, steps of the scale between them, within
// [low, high]. The same rhythm over the same chords gives the same line, so phrases answer each other.
class MelodyWriter {
 public:
  MelodyWriter(std::vector<int> scale, int low, int high, std::uint64_t seed)
      : scale_(std::move(scale)), low_(low), high_(high), rng_(seed), last_((low + high) / 2) {}

  // Recalls a line or draws a new one, then shifts it to `startBeat`. Lines are stored counting
  // from beat 0, so one entry serves any place in the loop. A recalled line draws nothing and
  // leaves last_ alone, so the next new phrase starts from the last pitch drawn, not the last one
  // played.
  std::vector<MelodyNote> Phrase(int rhythm, const Chord& a, const Chord& b, float startBeat, bool cadence) {
    const std::string key = std::to_string(rhythm) + Key(a) + "|" + Key(b) + (cadence ? "c" : "");
    auto found = memory_.find(key);
    std::vector<MelodyNote> line;
    if (found != memory_.end()) {
      line = found->second;
    } else {
      for (const Step& s : Rhythms()[rhythm]) {
        const Chord& chord = s.beat < 4 ? a : b;
        // Beats 0, 2, 4 and 6 are strong. A note of two beats or more favours chord tones as well,
        // wherever it starts.
        const bool strong = std::fmod(s.beat, 2.f) == 0;
        last_ = Choose(chord, strong || s.length >= 2);
        line.push_back({s.beat, s.length, last_, strong ? 0.85f : 0.65f});
      }
      if (cadence) line.back().midi = Nearest(b[0]);
      memory_[key] = line;
    }
    for (MelodyNote& n : line) n.beat += startBeat;
    return line;
  }

 private:
  static std::string Key(const Chord& c) {
    std::string k;
    for (int n : c) k += std::to_string(n) + ",";
    return k;
  }
  bool InChord(const Chord& c, int midi) const {
    // Octaves do not count: 48 matches 60. Only a zero remainder is tested, so the sign of the
    // difference does not matter.
    return std::any_of(c.begin(), c.end(), [&](int n) { return (n - midi) % 12 == 0; });
  }
  int Nearest(int pitchClassNote) const {
    int best = low_;
    for (int m = low_; m <= high_; ++m) {
      if ((m - pitchClassNote) % 12 == 0 && std::abs(m - last_) < std::abs(best - last_)) best = m;
    }
    return best;
  }
  // Weighted draw over the scale notes in range, near notes favoured. When a chord tone is wanted,
  // one two semitones away weighs exp(-2 / 2.2) * 4 = 1.61, another scale note at that distance
  // only 0.06, and repeating a chord tone 4 * 0.35 = 1.4. The range must hold at least one scale
  // note, or there is nothing to return.
  int Choose(const Chord& chord, bool chordTone) {
    std::vector<std::pair<int, float>> options;
    float total = 0;
    for (int m = low_; m <= high_; ++m) {
      const bool inScale = std::any_of(scale_.begin(), scale_.end(), [&](int pc) { return (m - pc) % 12 == 0; });
      if (!inScale) continue;
      const int leap = std::abs(m - last_);
      float w = std::exp(-leap / 2.2f);
      if (InChord(chord, m)) w *= chordTone ? 4.f : 1.5f;
      else if (chordTone) w *= 0.15f;
      if (leap == 0) w *= 0.35f;
      options.push_back({m, w});
      total += w;
    }
    // Walks the weights until the pick is used up: with weights 1, 2, 1 and a pick of 2.5, the
    // rest is 1.5, then -0.5, so the second note wins.
    float pick = rng_.Unit() * total;
    for (const auto& [m, w] : options) {
      if ((pick -= w) <= 0) return m;
    }
    // Reached only when rounding leaves a little of the pick after the last weight.
    return options.back().first;
  }

  std::vector<int> scale_;
  int low_, high_;
  Rng rng_;
  int last_;
  std::map<std::string, std::vector<MelodyNote>> memory_;
};

// Chords and rhythms repeat by modulo, and the last phrase is the cadence. With fromBar 8 and
// eight chords, the second phrase covers bars 10 and 11, uses chords 2 and 3 and starts at beat
// 40. Keep `bars` even: a leftover bar gets no notes.
std::vector<MelodyNote> Melody(MelodyWriter& writer, const std::vector<Chord>& chords, int fromBar, int bars,
                               const std::vector<int>& rhythms) {
  std::vector<MelodyNote> notes;
  for (int p = 0; p < bars / 2; ++p) {
    const int bar = fromBar + 2 * p;
    const Chord& a = chords[bar % chords.size()];
    const Chord& b = chords[(bar + 1) % chords.size()];
    const bool cadence = p == bars / 2 - 1;
    for (const MelodyNote& n : writer.Phrase(rhythms[p % rhythms.size()], a, b, bar * 4.f, cadence)) notes.push_back(n);
  }
  return notes;
}

const std::vector<int> kMajor{0, 2, 4, 5, 7, 9, 11};

Sound Lounge() {
  // C major, ii-V turns, bossa feel.
  const std::vector<Chord> chords{{48, 52, 55, 59}, {45, 52, 55, 60}, {50, 53, 57, 60}, {43, 53, 57, 59},
                                  {52, 55, 59, 62}, {45, 55, 61, 64}, {50, 53, 57, 60}, {43, 53, 57, 59}};
  Arrangement song(96, 32);
  Rng rng(101);
  for (int bar = 0; bar < song.Bars(); ++bar) {
    const Chord& c = chords[bar % chords.size()];
    const float b0 = bar * 4.f;
    for (float hit : {0.f, 1.5f, 2.5f, 3.5f}) {
      // Starts at 1 because the bass plays the root. The notes are staggered by 0.02 beat like a
      // strum, 12.5 ms apart at this tempo.
      for (std::size_t k = 1; k < c.size(); ++k) {
        song.Add(Pluck(MidiToHz(c[k] + 12), hit == 0 ? 1.2f : 0.7f, 0.5f, rng.Next()), b0 + hit + k * 0.02f, 0.3f, -0.35f);
      }
    }
    // Each bass length ends before the next bass note is due: the first runs to beat 1.3, the
    // second from 1.5 to 1.95.
    const int root = c[0] - 12, fifth = root + 7;
    song.Add(Bass(MidiToHz(root), 1.3f * song.Beat(), 0.9f), b0, 0.34f, 0);
    song.Add(Bass(MidiToHz(fifth), 0.45f * song.Beat(), 0.7f), b0 + 1.5f, 0.3f, 0);
    song.Add(Bass(MidiToHz(root), 1.3f * song.Beat(), 0.85f), b0 + 2, 0.34f, 0);
    song.Add(Bass(MidiToHz(fifth), 0.45f * song.Beat(), 0.7f), b0 + 3.5f, 0.3f, 0);
    for (int e = 0; e < 8; ++e) song.Add(Shaker(e % 2 ? 0.6f : 0.35f, rng.Next()), b0 + e * 0.5f, 0.22f, 0.45f);
    // A two-bar pattern: three hits in even bars, two in odd ones.
    for (float clave : bar % 2 == 0 ? std::vector<float>{0, 1.5f, 3} : std::vector<float>{1, 2}) {
      song.Add(Rim(0.7f), b0 + clave, 0.18f, -0.45f);
    }
    if (bar >= 16) song.Add(Pad(MidiToHz(c[1] + 12), 4 * song.Beat(), 0.5f), b0, 0.12f, 0.1f);
  }
  MelodyWriter writer(kMajor, 67, 84, 7);
  // Eight bars match the eight chords, so these sections ask for the same phrases and the writer
  // repeats one melody. The section at bar 16 changes the rhythm of its first and third phrases
  // only; its other two are recalled.
  for (int section : {0, 1, 3}) {
    for (const MelodyNote& n : Melody(writer, chords, section * 8, 8, {0, 1, 0, 3})) {
      song.Add(EPiano(MidiToHz(n.midi), n.length * song.Beat() * 0.9f, n.velocity), n.beat, 0.45f, 0.15f);
    }
  }
  for (const MelodyNote& n : Melody(writer, chords, 16, 8, {2, 1, 2, 3})) {
    song.Add(Bell(MidiToHz(n.midi + 12), n.velocity * 0.8f, 0.9f), n.beat, 0.3f, 0.25f);
  }
  return song.Finish(0.25f);
}

Sound Cheerful() {
  // F major, bright and bouncy.
  const std::vector<Chord> chords{{53, 57, 60, 65}, {52, 55, 60, 64}, {50, 53, 57, 62}, {46, 53, 58, 62},
                                  {53, 57, 60, 65}, {48, 55, 60, 64}, {46, 53, 58, 62}, {48, 55, 58, 64}};
  Arrangement song(116, 32);
  Rng rng(202);
  for (int bar = 0; bar < song.Bars(); ++bar) {
    const Chord& c = chords[bar % chords.size()];
    const float b0 = bar * 4.f;
    for (float off : {0.5f, 1.5f, 2.5f, 3.5f}) {
      // The stabs last a fixed 0.18 s, whatever the tempo.
      for (std::size_t k = 1; k < c.size(); ++k) song.Add(EPiano(MidiToHz(c[k]), 0.18f, 0.45f), b0 + off, 0.22f, 0.3f);
    }
    const int root = c[0] - 12;
    // Beat in the bar, MIDI note, length in beats. The last note leaps an octave up before the
    // next bar.
    for (auto [at, midi, len] : std::vector<std::tuple<float, int, float>>{
             {0, root, 1.3f}, {1.5f, root, 0.4f}, {2, root + 7, 0.9f}, {3, root, 0.4f}, {3.5f, root + 12, 0.4f}}) {
      song.Add(Bass(MidiToHz(midi), len * song.Beat(), 0.85f), b0 + at, 0.3f, 0);
    }
    song.Add(Kick(0.9f), b0, 0.38f, 0);
    song.Add(Kick(0.7f), b0 + 2, 0.32f, 0);
    song.Add(Brush(0.8f, rng.Next()), b0 + 1, 0.3f, -0.2f);
    song.Add(Brush(0.8f, rng.Next()), b0 + 3, 0.3f, -0.2f);
    for (int e = 0; e < 8; ++e) song.Add(Shaker(e % 2 ? 0.6f : 0.35f, rng.Next()), b0 + e * 0.5f, 0.2f, 0.45f);
  }
  MelodyWriter writer(kMajor, 69, 86, 11);
  for (int section : {0, 1, 3}) {
    for (const MelodyNote& n : Melody(writer, chords, section * 8, 8, {1, 0, 1, 3})) {
      song.Add(Marimba(MidiToHz(n.midi), n.velocity), n.beat, 0.55f, -0.1f);
    }
  }
  for (const MelodyNote& n : Melody(writer, chords, 16, 8, {2, 0, 2, 3})) {
    song.Add(Pluck(MidiToHz(n.midi), n.length * song.Beat(), n.velocity, rng.Next()), n.beat, 0.5f, -0.2f);
  }
  return song.Finish(0.2f);
}

Sound Calm() {
  // D major, slow and quiet under the table.
  const std::vector<Chord> chords{{50, 54, 57, 61}, {47, 54, 57, 62}, {43, 50, 54, 59}, {45, 52, 55, 61}};
  Arrangement song(76, 24);
  for (int bar = 0; bar < song.Bars(); ++bar) {
    const Chord& c = chords[bar % chords.size()];
    const float b0 = bar * 4.f;
    for (std::size_t k = 1; k < c.size(); ++k) song.Add(Pad(MidiToHz(c[k]), 4 * song.Beat(), 0.6f), b0, 0.2f, k % 2 ? -0.3f : 0.3f);
    song.Add(Bass(MidiToHz(c[0] - 12), 3.6f * song.Beat(), 0.6f), b0, 0.26f, 0);
    const int order[] = {0, 1, 2, 3, 2, 1, 2, 3};
    for (int e = 0; e < 8; ++e) {
      const int idx = order[e];
      const int note = idx == 0 ? c[0] + 12 : c[idx] + 12;
      song.Add(EPiano(MidiToHz(note), 0.45f * song.Beat(), e % 2 ? 0.4f : 0.55f), b0 + e * 0.5f, 0.22f, 0.2f);
    }
  }
  MelodyWriter writer(kMajor, 69, 83, 23);
  // The first eight bars carry no melody. The four chords come round twice in a section, so its
  // third phrase has the chords and rhythm of the first and repeats it.
  for (int section : {1, 2}) {
    for (const MelodyNote& n : Melody(writer, chords, section * 8, 8, {3, 0, 3, 3})) {
      song.Add(Bell(MidiToHz(n.midi + 12), n.velocity * 0.6f, 1.4f), n.beat, 0.22f, -0.15f);
    }
  }
  return song.Finish(0.4f);
}

}  // namespace

// The bar counts in these texts are typed by hand; keep them in step with each tune's Arrangement.
void MakeMusic(Catalog& catalog) {
  catalog.AddSound("Music", "Audio/BGM0", Lounge(), "menu music: a relaxed bossa in C, seamless loop of 32 bars", 0.2f);
  catalog.AddSound("Music", "Audio/BGM1", Cheerful(), "menu and result music: a bright tune in F, seamless loop of 32 bars",
                   0.2f);
  catalog.AddSound("Music", "Audio/BGM2", Calm(),
                   "table and roll game music (played quietly): calm pads and piano in D, seamless loop of 24 bars", 0.2f);
}

}  // namespace assetgen
