// Heap allocations and time of one headless frame of the main scene: with the main menu up, and
// during throws of the real table. A counting allocator sees every allocation of the process;
// each frame is measured from the start of its input phase to its end-of-frame phase. Prints one
// `name: value` line per figure.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/app/HeadlessServices.h"
#include "engine/core/Context.h"
#include "game/play/ThrowSimulation.h"
#include "game/scenes/MainScene.h"

namespace {
struct FrameFigures {
  std::vector<std::uint64_t> allocations;
  std::vector<double> micros;
};

// Records each frame's allocations and time through the context's first and last phase hooks.
class FrameMeter {
 public:
  explicit FrameMeter(engine::Context& ctx) {
    ctx.AddHook(engine::FramePhase::Input, [this] {
      allocationsAtStart_ = bench::Allocations();
      start_ = std::chrono::steady_clock::now();
    });
    ctx.AddHook(engine::FramePhase::EndOfFrame, [this] {
      const auto end = std::chrono::steady_clock::now();
      if (!recording_) return;
      figures_.allocations.push_back(bench::Allocations() - allocationsAtStart_);
      figures_.micros.push_back(std::chrono::duration<double, std::micro>(end - start_).count());
    });
    figures_.allocations.reserve(1 << 20);
    figures_.micros.reserve(1 << 20);
  }
  void Record(bool on) { recording_ = on; }
  FrameFigures Take() {
    FrameFigures out = figures_;
    figures_.allocations.clear();
    figures_.micros.clear();
    return out;
  }

 private:
  FrameFigures figures_;
  std::uint64_t allocationsAtStart_ = 0;
  std::chrono::steady_clock::time_point start_;
  bool recording_ = false;
};

template <class T>
T Percentile(std::vector<T> values, double p) {
  if (values.empty()) return T{};
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<std::size_t>(p * double(values.size())))];
}

void Print(const std::string& name, const FrameFigures& f) {
  std::uint64_t total = 0, without = 0;
  for (std::uint64_t a : f.allocations) {
    total += a;
    without += a == 0;
  }
  const double frames = static_cast<double>(f.allocations.size());
  std::printf("%s_frames: %zu\n", name.c_str(), f.allocations.size());
  std::printf("%s_allocations_per_frame_mean: %.2f\n", name.c_str(), frames ? double(total) / frames : 0.0);
  std::printf("%s_allocations_per_frame_median: %llu\n", name.c_str(), static_cast<unsigned long long>(Percentile(f.allocations, 0.5)));
  std::printf("%s_allocations_per_frame_max: %llu\n", name.c_str(), static_cast<unsigned long long>(Percentile(f.allocations, 1.0)));
  std::printf("%s_frames_without_allocation_pct: %.1f\n", name.c_str(), frames ? 100.0 * double(without) / frames : 0.0);
  std::printf("%s_frame_median_us: %.2f\n", name.c_str(), Percentile(f.micros, 0.5));
  std::printf("%s_frame_p99_us: %.2f\n", name.c_str(), Percentile(f.micros, 0.99));
}
}  // namespace

int main() {
  engine::Context ctx;
  ctx.GetLog().SetQuiet(true);
  engine::app::ProvideHeadlessServices(ctx, std::string(QUORVELLA_ASSETS_DIR) + "/Resources");
  ctx.RegisterScene(kMainSceneIndex, "Main", BuildMainScene);
  ctx.LoadScene(kMainSceneIndex);
  FrameMeter meter(ctx);

  for (int i = 0; i < 120; ++i) ctx.Frame(1.0f / 60.0f);  // the menu settles
  meter.Record(true);
  for (int i = 0; i < 3000; ++i) ctx.Frame(1.0f / 60.0f);
  Print("menu", meter.Take());

  ctx.GetRandom().Seed(5);
  ThrowSimulation simulation(ctx, PullKind::Instant);
  meter.Record(false);
  for (int i = 0; i < 5; ++i) simulation.Throw();  // lists and pools reach their steady size
  meter.Record(true);
  for (int i = 0; i < 100; ++i) simulation.Throw();
  Print("throw", meter.Take());
  return 0;
}
