#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "tests/engine/physics/DiceBoard.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace physics_test {
namespace {

// The bits of every die's position and rotation.
std::vector<std::uint32_t> Poses(const DiceBoard& board) {
  std::vector<std::uint32_t> bits;
  for (const Rigidbody* die : board.dice) {
    Vec3 p = die->GetTransform().Position();
    Quat q = die->GetTransform().Rotation();
    for (float f : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) bits.push_back(std::bit_cast<std::uint32_t>(f));
  }
  return bits;
}

// Counts the begins between two dice, to show the dice really met.
class DieHits : public Component {
 public:
  void OnCollisionEnter(const Collision& collision) override { hits += collision.rigidbody != nullptr; }
  int hits = 0;
};

struct Throw {
  std::vector<std::uint32_t> poses;
  int dieHits = 0;
  float travelled = 0;  // metres the first die moved
};

// Builds the board in a fresh context, throws with `seed` and runs `seconds` in frames of one step.
Throw ThrowOnce(std::uint64_t seed, float seconds = 4) {
  Context context;
  Scene& scene = context.CreateEmptyScene();
  DiceBoard board(scene);
  auto* hits = board.dice[0]->GetObject().AddComponent<DieHits>();
  Random random(seed);
  board.Throw(random);
  Vec3 start = board.dice[0]->GetTransform().Position();
  RunSeconds(context, seconds, 0.02f);
  return {Poses(board), hits->hits, glm::length(board.dice[0]->GetTransform().Position() - start)};
}

TEST(Determinism, TwoRunsOfATumblingScenePoseTheDiceBitForBit) {
  for (std::uint64_t seed : {1u, 7u, 42u}) {
    SCOPED_TRACE(seed);
    Throw first = ThrowOnce(seed);
    Throw second = ThrowOnce(seed);
    EXPECT_EQ(first.poses, second.poses);
    EXPECT_GT(first.travelled, 0.5f) << "the dice tumbled";
  }
  int dieHits = 0;
  for (std::uint64_t seed : {1u, 7u, 42u}) dieHits += ThrowOnce(seed).dieHits;
  EXPECT_GT(dieHits, 0) << "in some throw the dice hit each other";
  EXPECT_NE(ThrowOnce(1).poses, ThrowOnce(2).poses) << "the seed matters";
}

TEST(Determinism, AResetWorldReplaysAThrowAsAFreshSceneDoes) {
  Throw fresh = ThrowOnce(9);

  Context context;
  Scene& scene = context.CreateEmptyScene();
  DiceBoard board(scene);
  board.dice[0]->GetObject().AddComponent<DieHits>();
  Random earlier(3);
  board.Throw(earlier);
  RunSeconds(context, 4, 0.02f);  // a throw before leaves contacts and caches behind

  scene.System<PhysicsWorld>().Reset();
  Random random(9);
  board.Throw(random);
  RunSeconds(context, 4, 0.02f);
  EXPECT_EQ(Poses(board), fresh.poses);
}

}  // namespace
}  // namespace physics_test
