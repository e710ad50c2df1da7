/*
 * Runs rigid bodies through game time and checks how they fall, rest, sleep, collide and react to
 * settings changed by code. Frames feed a fixed step of 0.02 s, so a test that needs exactly one
 * step calls a frame of that length, and the others run many frames of 1/60 s. Exact comparisons
 * are used where a body must not move at all, and tolerances or ranges where a collision or a sum
 * of steps decides the result. Cases that collide several pairs build a fresh context each time.
 */
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/PhysicsTestScene.h"

namespace physics_test {
namespace {

class RigidbodyTest : public ::testing::Test {
 protected:
  Context context;
  Scene& scene = context.CreateEmptyScene();
};

TEST_F(RigidbodyTest, FallsUnderGravityInFixedStepsAndWritesThePoseBack) {
  Rigidbody* box = DynamicBox(scene, "Box", {0, 5, 0}, Vec3(0.4f));
  RunSeconds(context, 0.5f);  // 30 frames of 1/60 s are 25 steps of 0.02 s
  // Semi-implicit Euler: after n steps the fall is g·dt²·n(n+1)/2.
  const float fall = 9.81f * 0.02f * 0.02f * 25 * 26 / 2;
  // With n = 25 the sum n(n+1)/2 is 325, so the fall is 9.81 · 0.0004 · 325, about 1.275, and the
  // box is near y = 3.725. The closed formula g·t²/2 would give 1.226 and miss the tolerance.
  EXPECT_NEAR(box->GetTransform().Position().y, 5 - fall, 1e-4f);
  EXPECT_NEAR(box->Velocity().y, -9.81f * 0.5f, 1e-4f);
  EXPECT_FALSE(box->IsSleeping());
}

TEST_F(RigidbodyTest, DroppedBoxComesToRestOnTheFloorAndSleeps) {
  Floor(scene);
  Rigidbody* box = DynamicBox(scene, "Box", {0, 1.5f, 0}, Vec3(0.4f));
  // The tilt makes the box land on a corner or an edge, so it has to tip over before it can rest
  // on a face, with its centre half its size, 0.2, above the floor.
  box->GetTransform().SetEulerAngles({20, 35, 10});
  float restedAfter = RunUntil(context, 10, [&] { return box->IsSleeping(); });
  // RunUntil gives -1 when the time runs out, so a positive value means the box did fall asleep.
  ASSERT_GT(restedAfter, 0) << "never fell asleep";
  EXPECT_LT(restedAfter, 3.0f) << "a player waits for a box that already looks still";
  Vec3 rest = box->GetTransform().Position();
  EXPECT_NEAR(rest.y, 0.2f, 0.01f) << "rests flat on a face";
  EXPECT_LT(glm::length(box->Velocity()), Rigidbody::kSleepLinearSpeed);

  RunSeconds(context, 2);
  EXPECT_TRUE(box->IsSleeping());
  // The comparison is exact, because a sleeping body must not creep.
  EXPECT_EQ(box->GetTransform().Position(), rest);
}

TEST_F(RigidbodyTest, TimeScaleZeroFreezesAFallingBodyAndOneResumesIt) {
  Rigidbody* box = DynamicBox(scene, "Box", {0, 10, 0}, Vec3(0.4f));
  RunSeconds(context, 0.3f);
  Vec3 position = box->GetTransform().Position();
  Vec3 velocity = box->Velocity();
  ASSERT_LT(velocity.y, -1);

  // At scale zero the frames still run but add no game time, so no step is taken and both values
  // must stay equal to the last bit.
  context.GetTime().SetTimeScale(0);
  RunSeconds(context, 1);
  EXPECT_EQ(box->GetTransform().Position(), position);
  EXPECT_EQ(box->Velocity(), velocity);

  context.GetTime().SetTimeScale(1);
  RunSeconds(context, 0.1f);
  EXPECT_LT(box->GetTransform().Position().y, position.y);
  EXPECT_LT(box->Velocity().y, velocity.y);
}

// The engine's drag: each step v ← v / (1 + d·dt), for the linear and the angular velocity.
TEST_F(RigidbodyTest, DragDampsEachStepAsVOverOnePlusDragTimesStep) {
  for (float drag : {0.0f, 0.2f, 0.32f, 1.0f, 5.0f}) {
    SCOPED_TRACE(drag);
    Rigidbody* box = DynamicBox(scene, "Box", {0, 10, 0}, Vec3(0.4f));
    box->SetDrag(drag);
    box->SetAngularDrag(drag);
    box->SetVelocity({3, 0, 0});
    box->SetAngularVelocity({0, 2, 0});
    // One frame of 0.02 s is one step. The values checked are the speed along x and the spin about
    // y, which gravity does not change, so only the drag shows. With drag 5 the factor is 1 / 1.1
    // and 3 becomes about 2.727.
    context.Frame(0.02f);
    const float factor = 1 / (1 + drag * 0.02f);
    EXPECT_NEAR(box->Velocity().x, 3 * factor, 3e-6f);
    EXPECT_NEAR(box->AngularVelocity().y, 2 * factor, 2e-6f);
    // The next pass makes its box at the same spot, so this one is destroyed first; the
    // zero-length frame then runs without adding game time.
    scene.Destroy(&box->GetObject());
    context.Frame(0);
  }
}

TEST_F(RigidbodyTest, DragSetWhileMovingTakesEffectAtTheNextStep) {
  Rigidbody* box = DynamicBox(scene, "Box", {0, 10, 0}, Vec3(0.4f));
  box->SetVelocity({2, 0, 0});
  context.Frame(0.02f);
  // No drag has been set yet, so the step leaves the sideways speed at 2. With drag 10 the next
  // step divides it by 1 + 10 · 0.02 = 1.2.
  EXPECT_FLOAT_EQ(box->Velocity().x, 2);
  box->SetDrag(10);
  context.Frame(0.02f);
  EXPECT_NEAR(box->Velocity().x, 2 / 1.2f, 1e-5f);
}

TEST_F(RigidbodyTest, APoseSetByCodeMovesADynamicBodyKeepingItsVelocity) {
  Rigidbody* box = DynamicBox(scene, "Box", {0, 10, 0}, Vec3(0.4f));
  RunSeconds(context, 0.2f);
  float speed = box->Velocity().y;
  box->GetTransform().SetPosition({5, 20, -3});
  context.Frame(0.02f);
  Vec3 position = box->GetTransform().Position();
  EXPECT_FLOAT_EQ(position.x, 5);
  EXPECT_FLOAT_EQ(position.z, -3);
  // The step adds gravity to the speed first and moves the body by the new speed. For a speed of
  // -2 that gives 20 + (-2 - 0.1962) · 0.02, about 19.956.
  EXPECT_NEAR(position.y, 20 + (speed - 9.81f * 0.02f) * 0.02f, 1e-4f);
  ASSERT_TRUE(scene.System<PhysicsWorld>().Raycast({5, 30, -3}, {0, -1, 0}));
}

TEST_F(RigidbodyTest, ASleepingBodyMovedByCodeWakesAndFalls) {
  Floor(scene);
  // The box starts touching the floor, its centre at half its height, so it can settle without a
  // drop.
  Rigidbody* box = DynamicBox(scene, "Box", {0, 0.2f, 0}, Vec3(0.4f));
  ASSERT_GT(RunUntil(context, 3, [&] { return box->IsSleeping(); }), 0);
  box->GetTransform().SetPosition({1, 2, 0});
  RunSeconds(context, 0.1f);
  EXPECT_FALSE(box->IsSleeping());
  EXPECT_LT(box->GetTransform().Position().y, 2);
}

// A small fast body passes through a thin wall between two steps unless it is swept.
TEST_F(RigidbodyTest, ContinuousCollisionDetectionStopsAFastSmallBodyAtAThinWall) {
  struct Case {
    CollisionDetection mode;
    bool passes;
  };
  // At 100 m/s one step covers 2 units. The bullet goes from 0.3 to 2.3, while the wall fills only
  // 1.975 to 2.025, so neither end of the step touches it. Only the sweep between the two poses
  // finds the wall.
  for (Case c : {Case{CollisionDetection::Discrete, true}, Case{CollisionDetection::Continuous, false}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Context context;
    Scene& scene = context.CreateEmptyScene();
    StaticBox(scene, "Wall", {2, 0, 0}, {0.05f, 10, 10});
    Rigidbody* bullet = DynamicBox(scene, "Bullet", {0.3f, 0, 0}, Vec3(0.1f));
    bullet->SetCollisionDetection(c.mode);
    bullet->SetVelocity({100, 0, 0});
    RunSeconds(context, 0.1f);
    EXPECT_EQ(bullet->GetTransform().Position().x > 2, c.passes);
  }
}

TEST_F(RigidbodyTest, BouncinessOfTheTwoSurfacesMultiplies) {
  struct Case {
    float ball, floor, minRatio, maxRatio;  // rebound height over drop height
  };
  // The products are 1, 0 and 0.3. The rebound height goes with the square of the rebound speed,
  // so 0.3 gives about 0.09 of the drop, within 0.04 to 0.15.
  for (Case c : {Case{1, 1, 0.8f, 1.05f}, Case{1, 0, 0, 0.02f}, Case{0.6f, 0.5f, 0.04f, 0.15f}}) {
    SCOPED_TRACE(testing::Message() << c.ball << " on " << c.floor);
    Context context;
    Scene& scene = context.CreateEmptyScene();
    Floor(scene, {0.5f, c.floor});
    Rigidbody* ball = DynamicBox(scene, "Ball", {0, 2.2f, 0}, Vec3(0.4f), {0.5f, c.ball});
    // Waiting for the upward turn keeps the drop itself out of the peak. The result is not used,
    // since a ball that does not bounce may never rise and simply uses up the time.
    RunUntil(context, 5, [&] { return ball->Velocity().y > 0; });
    float peak = 0;
    RunUntil(context, 5, [&] {
      // Taking off 0.2, the centre's height at rest, gives the rebound height. The drop is 2.2 -
      // 0.2 = 2, hence the division by 2 below.
      peak = std::max(peak, ball->GetTransform().Position().y - 0.2f);
      return ball->Velocity().y < 0;
    });
    EXPECT_GE(peak / 2, c.minRatio);
    EXPECT_LE(peak / 2, c.maxRatio);
  }
}

TEST_F(RigidbodyTest, FrictionOfTheTwoSurfacesMultiplies) {
  struct Case {
    float box, floor, minSpeed, maxSpeed;  // after 0.5 s of sliding from 3 m/s
  };
  // A flat slab, so that high friction does not tip it over.
  // Products 0, 1 and 0.25: deceleration μ·g of 0, 9.81 and 2.45 m/s².
  for (Case c : {Case{0, 1, 2.9f, 3.01f}, Case{1, 1, 0, 0.05f}, Case{0.5f, 0.5f, 1.5f, 2.0f}}) {
    SCOPED_TRACE(testing::Message() << c.box << " on " << c.floor);
    Context context;
    Scene& scene = context.CreateEmptyScene();
    Floor(scene, {c.floor, 0});
    Rigidbody* box = DynamicBox(scene, "Slab", {0, 0.05f, 0}, {0.4f, 0.1f, 0.4f}, {c.box, 0});
    box->SetVelocity({3, 0, 0});
    RunSeconds(context, 0.5f, 0.02f);
    float speed = glm::length(box->Velocity());
    EXPECT_GE(speed, c.minSpeed);
    EXPECT_LE(speed, c.maxSpeed);
  }
}

TEST_F(RigidbodyTest, MassSetAtRunTimeChangesWhoPushesWhom) {
  Floor(scene, {0, 0});
  Rigidbody* light = DynamicBox(scene, "Light", {0, 0.2f, 0}, Vec3(0.4f), {0, 0});
  Rigidbody* heavy = DynamicBox(scene, "Heavy", {-1, 0.2f, 0}, Vec3(0.4f), {0, 0});
  // One step runs first, so the mass is changed on a body that is already being simulated.
  context.Frame(0.02f);
  heavy->SetMass(9);
  heavy->SetVelocity({2, 0, 0});
  // The faces are 0.6 apart, so at 2 m/s they meet after 0.3 s. Floor and boxes have no friction,
  // so the hit alone changes the speeds, and both should end at 9 · 2 / (9 + 1) = 1.8.
  RunSeconds(context, 1, 0.02f);
  // A head-on hit with no bounce leaves both at the common speed m·v / (m + M).
  EXPECT_NEAR(heavy->Velocity().x, 1.8f, 0.05f);
  EXPECT_NEAR(light->Velocity().x, 1.8f, 0.05f);
}

TEST_F(RigidbodyTest, SwitchingToKinematicStopsTheSimulationMovingIt) {
  Rigidbody* box = DynamicBox(scene, "Box", {0, 5, 0}, Vec3(0.4f));
  RunSeconds(context, 0.2f);
  box->SetKinematic(true);
  context.Frame(kFrame);
  Vec3 held = box->GetTransform().Position();
  RunSeconds(context, 1);
  EXPECT_EQ(box->GetTransform().Position(), held);

  box->SetKinematic(false);
  RunSeconds(context, 0.2f);
  EXPECT_LT(box->GetTransform().Position().y, held.y);
}

TEST_F(RigidbodyTest, DisabledRigidbodyLeavesAStaticColliderBehind) {
  Rigidbody* box = DynamicBox(scene, "Box", {0, 5, 0}, Vec3(0.4f));
  RunSeconds(context, 0.2f);
  Vec3 velocity = box->Velocity();
  box->SetEnabled(false);
  Vec3 held = box->GetTransform().Position();
  RunSeconds(context, 0.5f);
  EXPECT_EQ(box->GetTransform().Position(), held);
  // With the Rigidbody off, the collider must stay in the world where the body was left, so a ray
  // from 5 above still meets it.
  EXPECT_TRUE(scene.System<PhysicsWorld>().Raycast(held + Vec3(0, 5, 0), {0, -1, 0}));

  box->SetEnabled(true);
  // This is read before any frame runs, so gravity has not yet changed the speed.
  EXPECT_EQ(box->Velocity(), velocity) << "kept while it was off";
  context.Frame(0.02f);
  EXPECT_LT(box->GetTransform().Position().y, held.y);
}

}  // namespace
}  // namespace physics_test
