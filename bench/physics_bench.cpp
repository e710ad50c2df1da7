// Physics steps per second of three dice thrown again and again onto a walled board, how long they
// take to rest and how many end unreadable, and the cost of reading them with rays. Each throw
// starts from a reset world, as a fresh turn would.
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
  std::int64_t steps = 0, throws = 0, settleSteps = 0, stepsThisThrow = 0, unreadable = 0;
  for (auto _ : state) {
    context.Frame(engine::Time::kFixedDeltaTime);  // one physics step
    ++steps;
    ++stepsThisThrow;
    if (board.AllSleeping() || stepsThisThrow == 1500) {
      ++throws;
      settleSteps += stepsThisThrow;
      for (auto* die : board.dice) unreadable += !board.Readable(world, *die);
      stepsThisThrow = 0;
      world.Reset();
      board.Throw(random);
    }
  }
  state.counters["steps_per_s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
  state.counters["throws_per_s"] = benchmark::Counter(static_cast<double>(throws), benchmark::Counter::kIsRate);
  // Dice left on an edge or on each other, per die thrown.
  state.counters["unreadable_share"] = throws ? static_cast<double>(unreadable) / static_cast<double>(3 * throws) : 0.0;
  state.counters["settle_s"] =
      throws ? static_cast<double>(settleSteps) * engine::Time::kFixedDeltaTime / static_cast<double>(throws) : 0.0;
}
BENCHMARK(BM_ThreeDiceOnAWalledBoard)->MinTime(2.0);

// The six rays of a reading for each of the three dice.
void BM_ReadThreeDiceWithRays(benchmark::State& state) {
  engine::Context context;
  engine::Scene& scene = context.CreateEmptyScene();
  auto& world = scene.System<engine::physics::PhysicsWorld>();
  DiceBoard board(scene);
  engine::Random random(1);
  board.Throw(random);
  while (!board.AllSleeping()) context.Frame(engine::Time::kFixedDeltaTime);
  std::int64_t readings = 0, readable = 0;
  for (auto _ : state) {
    for (auto* die : board.dice) readable += board.Readable(world, *die);
    readings += 3;
  }
  benchmark::DoNotOptimize(readable);
  state.counters["dice_read_per_s"] = benchmark::Counter(static_cast<double>(readings), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadThreeDiceWithRays);

}  // namespace
