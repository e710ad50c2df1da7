/*
 * Synthesises the game's short sound effects from code, without recordings. Each effect function
 * starts from a silent buffer of fixed length and mixes layers into it, such as struck tones,
 * chirps and filtered noise, at a start sample and a gain. MakeEffects holds the table that ties a
 * name and a description to its function, runs them in table order and gives them all the same
 * reverb, levelling and edge fades before adding them to the catalogue. The effect functions share
 * no state, and those that scatter knocks or notes seed their own generator with a constant.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/Audio.h"
#include "tools/assetgen/Reverb.h"
#include "tools/assetgen/Rng.h"
#include "tools/assetgen/Synth.h"

namespace assetgen {

namespace {

using namespace synth;

// Converts a time to a sample index, dropping the fraction. Seconds must not be negative, because
// the result is unsigned.
std::size_t At(float seconds) { return static_cast<std::size_t>(seconds * kRate); }

Samples Silence(float seconds) { return Samples(At(seconds)); }

Samples MouseClick() {
  Samples s = Silence(0.09f);
  AddInto(s, Modal({{1650, 0.7f, 0.018f}, {900, 0.5f, 0.028f}, {3400, 0.15f, 0.006f}}, 0.09f), 0, 1);
  AddInto(s, NoiseBurst(Biquad::BandPass(4200, 1.5f), 0.0003f, 0.003f, 0.02f, 1), 0, 0.4f);
  return s;
}

Samples Ding() {
  Samples s = Silence(1.3f);
  AddInto(s, Bell(MidiToHz(88), 0.8f, 0.9f), 0, 1);       // E6
  AddInto(s, Bell(MidiToHz(95), 0.3f, 0.6f), At(0.01f), 1);  // B6, a soft fifth above
  return s;
}

Samples Close() {
  Samples s = Silence(0.35f);
  AddInto(s, Marimba(MidiToHz(79), 0.8f), 0, 1);            // G5
  AddInto(s, Marimba(MidiToHz(72), 0.9f), At(0.075f), 1);   // C5
  AddInto(s, NoiseBurst(Biquad::LowPass(1800), 0.03f, 0.06f, 0.25f, 2), 0, 0.12f);
  return s;
}

Samples Toggle() {
  Samples s = Silence(0.13f);
  AddInto(s, Modal({{2400, 0.5f, 0.008f}, {1200, 0.4f, 0.012f}}, 0.05f), 0, 1);
  AddInto(s, Chirp(900, 1500, 0.02f, 0.035f, 0.1f), At(0.02f), 0.6f);
  return s;
}

// Dice shaken in a cup: a burst of small, irregular knocks.
Samples Shuffle() {
  Samples s = Silence(0.75f);
  Rng rng(31);
  for (int i = 0; i < 16; ++i) {
    // The first knock is pinned to time 0 so the rattle starts at once, and it draws no random
    // time. The exponent below 1 leans the others slightly late: a draw of 0.5 lands at about 0.32
    // s instead of 0.275 s. The factor f scales all four partials together, which shifts a knock's
    // pitch but keeps its timbre.
    const float t = i == 0 ? 0 : 0.55f * std::pow(rng.Unit(), 0.8f), f = rng.Range(0.85f, 1.2f);
    AddInto(s, Modal({{2100 * f, 0.6f, 0.012f}, {3350 * f, 0.35f, 0.008f}, {4800 * f, 0.2f, 0.005f}, {820 * f, 0.3f, 0.02f}}, 0.06f),
            At(t), rng.Range(0.4f, 1));
  }
  AddInto(s, NoiseBurst(Biquad::LowPass(700), 0.05f, 0.2f, 0.7f, 4), 0, 0.25f);
  return s;
}

Samples Popup() {
  Samples s = Silence(0.4f);
  AddInto(s, Chirp(420, 980, 0.05f, 0.09f, 0.25f), 0, 0.7f);
  AddInto(s, Marimba(MidiToHz(84), 0.6f), At(0.06f), 0.8f);  // C6
  return s;
}

Samples CoinUI() {
  Samples s = Silence(0.5f);
  // Odd partials (1, 3 and 5 times the pitch) that die away faster the higher they are: a decay of
  // 0.16 gives 0.16, 0.096 and 0.064.
  auto tone = [](float hz, float decay) {
    return Modal({{hz, 1, decay}, {hz * 3, 0.22f, decay * 0.6f}, {hz * 5, 0.08f, decay * 0.4f}}, 0.45f);
  };
  AddInto(s, tone(MidiToHz(83), 0.05f), 0, 0.8f);          // B5
  AddInto(s, tone(MidiToHz(88), 0.16f), At(0.07f), 1);     // E6
  return s;
}

// A spade in soil: a dull low knock and a crunch.
Samples Wood() {
  Samples s = Silence(0.35f);
  // The falling pitch, 150 down to 70, makes the thud; the noise below adds the crunch.
  AddInto(s, Chirp(150, 70, 0.04f, 0.1f, 0.3f), 0, 1);
  AddInto(s, NoiseBurst(Biquad::LowPass(900), 0.002f, 0.07f, 0.3f, 5), 0, 0.9f);
  AddInto(s, Modal({{420, 0.5f, 0.05f}, {690, 0.3f, 0.03f}}, 0.2f), 0, 0.6f);
  return s;
}

Samples Win() {
  Samples s = Silence(2.4f);
  const int notes[] = {72, 76, 79, 84};  // C major, rising
  for (int i = 0; i < 4; ++i) {
    AddInto(s, Marimba(MidiToHz(notes[i]), 0.9f), At(i * 0.09f), 0.8f);
    // Doubles the marimba an octave up (12 semitones), starting on the same sample.
    AddInto(s, Bell(MidiToHz(notes[i] + 12), 0.35f, 0.5f), At(i * 0.09f), 0.5f);
  }
  // The arpeggio's last note starts at 0.27 s, so the chord at 0.4 s follows it with the same four
  // notes.
  for (int n : {72, 76, 79, 84}) AddInto(s, EPiano(MidiToHz(n), 0.9f, 0.6f), At(0.4f), 0.45f);
  Rng rng(7);
  for (int i = 0; i < 10; ++i) {
    // Sparkles start 0.11 s apart from 0.45 s to 1.44 s, which leaves the last one almost a second
    // to ring within the 2.4 s buffer.
    AddInto(s, Bell(MidiToHz(96 + 3 * rng.Int(0, 4)), 0.25f, 0.35f), At(0.45f + i * 0.11f), rng.Range(0.3f, 0.7f));
  }
  return s;
}

// One click of a slot reel passing a stop.
Samples Roll() {
  Samples s = Silence(0.09f);
  AddInto(s, Rim(1), 0, 0.8f);
  AddInto(s, Modal({{620, 0.5f, 0.02f}, {1240, 0.2f, 0.01f}}, 0.08f), 0, 1);
  return s;
}

// A soft falling phrase that comforts rather than scolds.
Samples Lose() {
  Samples s = Silence(2.0f);
  const int notes[] = {67, 66, 65};  // G4, F#4, F4
  // Notes start at 0, 0.28 and 0.56 s; the closing E4 at 0.84 s keeps the same spacing.
  for (int i = 0; i < 3; ++i) AddInto(s, EPiano(MidiToHz(notes[i]), 0.22f, 0.7f), At(i * 0.28f), 0.8f);
  Samples last = EPiano(MidiToHz(64), 0.8f, 0.7f);  // E4 with a gentle vibrato
  for (std::size_t i = 1; i < last.size(); ++i) {
    const float t = float(i) / kRate;
    // Sways the loudness, not the pitch, by up to 12 percent at 5.5 Hz. The depth grows over the
    // first 0.3 s, so at 0.15 s it is 6 percent and the attack stays steady. Sample 0 can be
    // skipped because the sine is zero there.
    last[i] *= 1 + 0.12f * std::sin(6.28318f * 5.5f * t) * std::min(1.f, t / 0.3f);
  }
  AddInto(s, last, At(0.84f), 0.85f);
  AddInto(s, Bass(MidiToHz(40), 0.8f, 0.5f), At(0.84f), 0.4f);
  return s;
}

// A die landing on the felt-covered board: a thump with a hollow wooden knock.
Samples Impact() {
  Samples s = Silence(0.16f);
  AddInto(s, Chirp(210, 120, 0.02f, 0.04f, 0.15f), 0, 0.8f);
  AddInto(s, Modal({{720, 0.5f, 0.03f}, {1310, 0.35f, 0.02f}, {2150, 0.2f, 0.012f}}, 0.15f), 0, 0.9f);
  AddInto(s, NoiseBurst(Biquad::LowPass(2500), 0.0005f, 0.01f, 0.05f, 6), 0, 0.4f);
  return s;
}

// Chips clacking together as a colour is picked.
Samples ClickBoard() {
  Samples s = Silence(0.2f);
  for (int i = 0; i < 2; ++i) {
    // The second clack is 8 percent higher and quieter, so the pair sounds like two chips and not
    // an echo.
    const float f = i ? 1.08f : 1;
    AddInto(s, Modal({{3100 * f, 0.5f, 0.022f}, {4600 * f, 0.3f, 0.014f}, {6200 * f, 0.15f, 0.008f}}, 0.1f),
            At(i * 0.045f), i ? 0.6f : 1);
  }
  AddInto(s, Chirp(260, 180, 0.02f, 0.03f, 0.1f), 0, 0.5f);
  return s;
}

// A stream of coins falling onto a pile, thick at first, thinning out.
Samples CoinsPouring() {
  Samples s = Silence(1.8f);
  Rng rng(13);
  for (int i = 0; i < 46; ++i) {
    // The exponent above 1 crowds the coins towards the start: a draw of 0.5 lands at about 0.43 s
    // instead of 0.65 s. Later coins are also quieter, their gain falling to half at 1.3 s.
    const float t = 1.3f * std::pow(rng.Unit(), 1.6f), f = rng.Range(3000, 5200);
    AddInto(s, Modal({{f, 1, 0.08f}, {f * 1.52f, 0.5f, 0.05f}, {f * 2.35f, 0.3f, 0.03f}}, 0.3f), At(t),
            rng.Range(0.2f, 0.6f) * (1 - 0.5f * t / 1.3f));
  }
  AddInto(s, NoiseBurst(Biquad::HighPass(3000), 0.05f, 0.5f, 1.5f, 8), 0, 0.08f);
  return s;
}

}  // namespace

void MakeEffects(Catalog& catalog) {
  // The first field becomes the end of the asset path, so renaming a row renames the asset.
  const std::vector<std::tuple<std::string, std::function<Samples()>, std::string>> effects{
      {"MouseClick", MouseClick, "button click: a soft wooden tick"},
      {"Ding", Ding, "popup and history: a small bell on E6"},
      {"Close", Close, "closing a popup: two falling marimba notes"},
      {"Toggle", Toggle, "switch flipped: click and a short rising blip"},
      {"Shuffle", Shuffle, "dice shaken: a rattle of small knocks"},
      {"Popup", Popup, "item popup opens: a rising bloop and a marimba note"},
      {"CoinUI", CoinUI, "gold or coin collected: two bright tones B5-E6"},
      {"Wood", Wood, "digging: a dull knock and a crunch of soil"},
      {"Win", Win, "win: rising C major arpeggio, chord and sparkles"},
      {"Roll", Roll, "roll slot ticking past a number"},
      {"Lose", Lose, "loss: a soft falling phrase ending on E4"},
      {"Impact", Impact, "die hitting the board, the holder or another die"},
      {"ClickBoard", ClickBoard, "colour picked on the board: chips clacking"},
      {"CoinsPouring", CoinsPouring, "roll game pays: a stream of coins"},
  };
  for (const auto& [name, make, what] : effects) {
    Sound sound{kRate, 1, make()};
    // The order matters: reverb changes the level, so levelling comes after it, and the fades come
    // last to act on the finished edges.
    AddReverb(sound, 0.18f, 0.72f, false);
    Normalise(sound, 0.2f, 0.89f);
    FadeEdges(sound, 0.0005, 0.02);
    catalog.AddSound("Sound effects", "Audio/SFX/" + name, sound, what, 0.5f);
  }
}

}  // namespace assetgen
