/*
 * Feeds a mono mix of the sound to one filter chain per output channel and adds the result to the
 * dry signal. In each chain the combs run side by side and make the decaying echoes, and the
 * all-passes then smear their sum in series.
 */
#include "tools/assetgen/Reverb.h"

#include <array>
#include <vector>

namespace assetgen {

namespace {

class Comb {
 public:
  // `size` is the delay in samples and must be above zero. `feedback` must stay below 1, or the
  // echoes never die away.
  Comb(int size, float feedback) : buffer_(size), feedback_(feedback) {}
  float operator()(float x) {
    const float y = buffer_[pos_];
    store_ = y * 0.8f + store_ * 0.2f;  // damping: the tail darkens as it fades
    buffer_[pos_] = x + store_ * feedback_;
    pos_ = (pos_ + 1) % buffer_.size();
    return y;
  }

 private:
  std::vector<float> buffer_;
  float feedback_, store_ = 0;
  std::size_t pos_ = 0;
};

class AllPass {
 public:
  explicit AllPass(int size) : buffer_(size) {}
  float operator()(float x) {
    const float b = buffer_[pos_];
    buffer_[pos_] = x + b * 0.5f;
    pos_ = (pos_ + 1) % buffer_.size();
    return b - x;
  }

 private:
  std::vector<float> buffer_;
  std::size_t pos_ = 0;
};

struct Channel {
  std::vector<Comb> combs;
  std::vector<AllPass> passes;
  float operator()(float x) {
    float sum = 0;
    for (Comb& c : combs) sum += c(x);
    for (AllPass& a : passes) sum = a(sum);
    return sum;
  }
};

Channel MakeChannel(float room, int spread, float scale) {
  Channel ch;
  // The delays are given for 44100 Hz: at 48000 Hz, 1116 becomes 1214. `spread` makes each
  // channel's echoes differ.
  for (int d : {1116, 1188, 1277, 1356, 1422, 1491}) ch.combs.emplace_back(int((d + spread) * scale), room);
  for (int d : {556, 441, 341, 225}) ch.passes.emplace_back(int((d + spread) * scale));
  return ch;
}

}  // namespace

void AddReverb(Sound& s, float wet, float room, bool loop) {
  const float scale = s.rate / 44100.f;
  std::vector<Channel> channels;
  for (int c = 0; c < s.channels; ++c) channels.push_back(MakeChannel(room, c * 23, scale));
  const std::size_t frames = s.Frames();
  std::vector<float> out(s.samples.size());
  // The filters keep their state between passes, and the second pass overwrites the first one's
  // output.
  for (int pass = loop ? 0 : 1; pass < 2; ++pass) {
    for (std::size_t f = 0; f < frames; ++f) {
      float mono = 0;
      for (int c = 0; c < s.channels; ++c) mono += s.samples[f * s.channels + c];
      mono *= 0.015f / s.channels;
      for (int c = 0; c < s.channels; ++c) out[f * s.channels + c] = channels[c](mono);
    }
  }
  // Added only now, so that both passes read the dry sound.
  for (std::size_t i = 0; i < out.size(); ++i) s.samples[i] += wet * out[i];
}

}  // namespace assetgen
