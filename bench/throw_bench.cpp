// Throws of the real table per second of wall time, for each pull, with the frames a throw runs
// and its simulated median time from the pull to rest; and the cost of one headless frame of the
// main scene with the main menu up (what every simulated or automated second is made of).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/app/HeadlessServices.h"
#include "engine/core/Context.h"
#include "game/play/ThrowSimulation.h"
#include "game/scenes/MainScene.h"

namespace {

struct Game {
  Game() {
    ctx.GetLog().SetQuiet(true);
    engine::app::ProvideHeadlessServices(ctx, std::string(QUORVELLA_ASSETS_DIR) + "/Resources");
    ctx.RegisterScene(kMainSceneIndex, "Main", BuildMainScene);
    ctx.LoadScene(kMainSceneIndex);
  }
  engine::Context ctx;
};

void BM_ThrowsOfTheTable(benchmark::State& state) {
  const auto pull = static_cast<PullKind>(state.range(0));
  Game game;
  game.ctx.GetRandom().Seed(1);
  ThrowSimulation simulation(game.ctx, pull);
  const int framesBefore = game.ctx.GetTime().FrameCount();
  for (auto _ : state) simulation.Throw();
  const ThrowReport& report = simulation.Report();
  const double throws = static_cast<double>(report.throws);
  state.counters["throws_per_s"] = benchmark::Counter(throws, benchmark::Counter::kIsRate);
  state.counters["frames_per_throw"] = (game.ctx.GetTime().FrameCount() - framesBefore) / throws;
  state.counters["rest_median_s"] = report.RestPercentile(0.5);
  state.SetLabel(std::string(PullName(pull)));
}
BENCHMARK(BM_ThrowsOfTheTable)->Arg(static_cast<int>(PullKind::Instant))->Arg(static_cast<int>(PullKind::Drag))->MinTime(5);

void BM_FrameOfTheMainScene(benchmark::State& state) {
  Game game;
  for (auto _ : state) game.ctx.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_FrameOfTheMainScene)->Unit(benchmark::kMicrosecond);

}  // namespace
