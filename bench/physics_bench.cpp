// Physics steps per second of three dice thrown again and again onto a walled board, and the cost
// of reading them with rays. Each throw starts from a reset world, as a fresh turn would.
#include <benchmark/benchmark.h>

#include "tests/engine/physics/DiceBoard.h"

namespace {

using physics_test::DiceBoard;

void BM_ThreeDiceOnAWalledBoard(benchmark::State& state) {
  engine::Context context;
  engine::Scene& scene = context.CreateEmptyScene();
  auto& world = scene.System<engine::physics::PhysicsWorld>();
  DiceBoard board(scene);
  engine::Random random(1);
  board.Throw(random);
  std::int64_t steps = 0, throws = 0, settleSteps = 0, stepsThisThrow = 0;
  for (auto _ : state) {
    context.Frame(engine::Time::kFixedDeltaTime);  // one physics step
    ++steps;
    ++stepsThisThrow;
    if (board.AllSleeping() || stepsThisThrow == 1500) {
      ++throws;
      settleSteps += stepsThisThrow;
      stepsThisThrow = 0;
      world.Reset();
      board.Throw(random);
    }
  }
  state.counters["steps_per_s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
  state.counters["throws_per_s"] = benchmark::Counter(static_cast<double>(throws), benchmark::Counter::kIsRate);
  state.counters["settle_s"] =
      throws ? static_cast<double>(settleSteps) * engine::Time::kFixedDeltaTime / static_cast<double>(throws) : 0.0;
}
BENCHMARK(BM_ThreeDiceOnAWalledBoard)->MinTime(2.0);

// Six rays of 0.3 m from each die's centre along its faces against the floor, as a reading does.
void BM_ReadThreeDiceWithRays(benchmark::State& state) {
  engine::Context context;
  engine::Scene& scene = context.CreateEmptyScene();
  auto& world = scene.System<engine::physics::PhysicsWorld>();
  DiceBoard board(scene);
  engine::Random random(1);
  board.Throw(random);
  while (!board.AllSleeping()) context.Frame(engine::Time::kFixedDeltaTime);
  const engine::Vec3 faces[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  std::int64_t rays = 0, hits = 0;
  for (auto _ : state) {
    for (auto* die : board.dice)
      for (engine::Vec3 face : faces) {
        const engine::Transform& t = die->GetTransform();
        hits += world.Raycast(t.Position(), t.TransformDirection(face), 0.3f).has_value();
        ++rays;
      }
  }
  benchmark::DoNotOptimize(hits);
  state.counters["rays_per_s"] = benchmark::Counter(static_cast<double>(rays), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadThreeDiceWithRays);

}  // namespace
