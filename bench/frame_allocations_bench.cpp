// Heap allocations and time of one headless frame of the main scene: with the main menu up, and
// during throws of the real table. A counting allocator sees every allocation of the process;
// each frame is measured from the start of its input phase to its end-of-frame phase. Prints one
// `name: value` line per figure.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/app/HeadlessServices.h"
#include "engine/core/Context.h"
#include "game/play/ThrowSimulation.h"
#include "game/scenes/MainScene.h"

namespace {
std::atomic<long long> gAllocations{0};

void* Allocate(std::size_t size, std::size_t alignment = alignof(std::max_align_t)) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (size == 0) size = 1;
  void* p = alignment > alignof(std::max_align_t) ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                                                  : std::malloc(size);
  if (!p) throw std::bad_alloc();
  return p;
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return Allocate(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return Allocate(size, static_cast<std::size_t>(a)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {
struct FrameFigures {
  std::vector<long long> allocations;
  std::vector<double> micros;
};

// Records each frame's allocations and time through the context's first and last phase hooks.
class FrameMeter {
 public:
  explicit FrameMeter(engine::Context& ctx) {
    ctx.AddHook(engine::FramePhase::Input, [this] {
      allocationsAtStart_ = gAllocations.load(std::memory_order_relaxed);
      start_ = std::chrono::steady_clock::now();
    });
    ctx.AddHook(engine::FramePhase::EndOfFrame, [this] {
      const auto end = std::chrono::steady_clock::now();
      if (!recording_) return;
      figures_.allocations.push_back(gAllocations.load(std::memory_order_relaxed) - allocationsAtStart_);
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
  long long allocationsAtStart_ = 0;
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
  long long total = 0, without = 0;
  for (long long a : f.allocations) {
    total += a;
    without += a == 0;
  }
  const double frames = static_cast<double>(f.allocations.size());
  std::printf("%s_frames: %zu\n", name.c_str(), f.allocations.size());
  std::printf("%s_allocations_per_frame_mean: %.2f\n", name.c_str(), frames ? double(total) / frames : 0.0);
  std::printf("%s_allocations_per_frame_median: %lld\n", name.c_str(), Percentile(f.allocations, 0.5));
  std::printf("%s_allocations_per_frame_max: %lld\n", name.c_str(), Percentile(f.allocations, 1.0));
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
