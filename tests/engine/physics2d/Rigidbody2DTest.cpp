/*
 * Runs Rigidbody2D bodies through simulated time and checks the poses, velocities and sleep state
 * that come out. Each test places colliders with the scene helpers, adds a body to one or more of
 * them, advances the context, and reads the result back through the Transform or the body. Several
 * tests then change something from code, such as a pose, a collider or a layer, and advance again
 * to see that a settled body reacts.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "tests/engine/physics2d/Physics2DTestScene.h"

namespace physics2d_test {
namespace {

class Rigidbody2DTest : public ::testing::Test {
 protected:
  Context context;
  // Its initialiser uses context, so it must stay declared after it: members are initialised in
  // declaration order.
  Scene& scene = context.CreateEmptyScene();
};

TEST_F(Rigidbody2DTest, GravityScaleZeroKeepsABodyPutAndOneDropsItOntoTheFloor) {
  Floor(scene);
  SceneObject* nugget = Box(scene, "Nugget", {1, 3}, {0.5f, 0.5f});
  // The helper takes only x and y, so the depth is set here, before the body exists, to show later
  // that simulation leaves z alone.
  nugget->GetTransform().SetPosition({1, 3, 7});
  auto* body = nugget->AddComponent<Rigidbody2D>();
  body->SetGravityScale(0);
  RunSeconds(context, 1.5f);
  EXPECT_EQ(nugget->GetTransform().Position(), Vec3(1, 3, 7));
  EXPECT_TRUE(body->IsSleeping()) << "still long enough to sleep, which gravity must then wake";

  body->SetGravityScale(1);
  // Free fall covers only about 0.45 in this time, so the nugget is below 3 but still well above
  // the floor.
  RunSeconds(context, 0.3f);
  EXPECT_LT(nugget->GetTransform().Position().y, 3);
  RunSeconds(context, 3);
  Vec3 rest = nugget->GetTransform().Position();
  EXPECT_NEAR(rest.y, 0.25f, 0.03f) << "resting on the floor";
  EXPECT_FLOAT_EQ(rest.x, 1);
  EXPECT_FLOAT_EQ(rest.z, 7) << "the plane of the object is kept";
  EXPECT_TRUE(body->IsSleeping());
}

TEST_F(Rigidbody2DTest, FallsUnderGravityInFixedSteps) {
  auto* body = Circle(scene, "Ball", {0, 10}, 0.25f)->AddComponent<Rigidbody2D>();
  RunSeconds(context, 0.5f);  // 25 steps of 0.02 s
  // Speed grows before the position moves, so step k falls k times 9.81 · 0.02², and 25 steps add
  // up to 25 · 26 / 2 = 325 such parts, about 1.275. The continuous formula would give 1.226, far
  // outside the tolerance.
  const float fall = 9.81f * 0.02f * 0.02f * 25 * 26 / 2;
  EXPECT_NEAR(body->GetTransform().Position().y, 10 - fall, 1e-4f);
  EXPECT_NEAR(body->Velocity().y, -9.81f * 0.5f, 1e-4f);
}

TEST_F(Rigidbody2DTest, TimeScaleZeroFreezesIt) {
  auto* body = Circle(scene, "Ball", {0, 10}, 0.25f)->AddComponent<Rigidbody2D>();
  // The ball is already falling when time stops, so the test covers a body that has speed, not one
  // at rest.
  RunSeconds(context, 0.2f);
  Vec3 held = body->GetTransform().Position();
  context.GetTime().SetTimeScale(0);
  RunSeconds(context, 1);
  EXPECT_EQ(body->GetTransform().Position(), held);
}

TEST_F(Rigidbody2DTest, RotationAboutZFollowsTheBodyBothWays) {
  Floor(scene);
  // A box stood on its corner topples; its turn shows in the Transform's z rotation.
  SceneObject* box = Box(scene, "Box", {0, 1.5f}, {1, 1});
  box->GetTransform().SetEulerAngles({0, 0, 30});
  auto* body = box->AddComponent<Rigidbody2D>();
  RunSeconds(context, 3);
  Vec3 euler = box->GetTransform().EulerAngles();
  EXPECT_NEAR(euler.x, 0, 1e-3f);
  EXPECT_NEAR(euler.y, 0, 1e-3f);
  // Folds the angle to its distance from the nearest quarter turn, since the box may land on any
  // side: 90 gives 0 and 359.5 gives -0.5. fmod keeps the sign of its first argument, so this
  // relies on z not being below -45.
  float z = std::fmod(euler.z + 45, 90.0f) - 45;
  EXPECT_NEAR(z, 0, 1) << "came to rest flat on a side, not at 30°";
  EXPECT_NEAR(box->GetTransform().Position().y, 0.5f, 0.03f);

  // Turned by code, it is simulated from there.
  body->SetGravityScale(0);
  // Gravity is off and the box is lifted clear of the floor, so only the spin set next can change
  // its angle.
  box->GetTransform().SetPositionAndRotation({0, 4, 0}, engine::EulerToQuat({0, 0, 45}));
  body->SetAngularVelocity(90);
  context.Frame(0.02f);
  // One step turns it by 1.8 degrees, to 46.8. Drag takes less than 0.002 off that, which the
  // tolerance absorbs.
  EXPECT_NEAR(box->GetTransform().EulerAngles().z, 45 + 90 * 0.02f, 0.05f);
  EXPECT_NEAR(body->AngularVelocity(), 90 / (1 + 0.05f * 0.02f), 1e-3f) << "angular drag 0.05 by default";
}

TEST_F(Rigidbody2DTest, DragDampsEachStepAsVOverOnePlusDragTimesStep) {
  for (float drag : {0.0f, 0.5f, 4.0f}) {
    SCOPED_TRACE(drag);
    auto* body = Circle(scene, "Ball", {0, 10}, 0.25f)->AddComponent<Rigidbody2D>();
    body->SetGravityScale(0);
    body->SetDrag(drag);
    body->SetVelocity({3, 0});
    context.Frame(0.02f);
    // Drag 4 gives 3 / 1.08 = 2.778 and drag 0.5 gives 3 / 1.01 = 2.970, while drag 0 must leave
    // the speed at 3.
    EXPECT_NEAR(body->Velocity().x, 3 / (1 + drag * 0.02f), 1e-5f);
    scene.Destroy(&body->GetObject());
    // A frame of zero length lets the destruction take effect, so the next ball does not start on
    // top of this one.
    context.Frame(0);
  }
}

TEST_F(Rigidbody2DTest, MassDecidesWhoPushesWhom) {
  auto* light = Circle(scene, "Light", {0, 0}, 0.25f)->AddComponent<Rigidbody2D>();
  auto* heavy = Circle(scene, "Heavy", {-2, 0}, 0.25f)->AddComponent<Rigidbody2D>();
  for (auto* body : {light, heavy}) body->SetGravityScale(0);
  heavy->SetMass(3);
  heavy->SetVelocity({4, 0});
  // The centres start 2 apart and close at speed 4, so they touch within half a second and the
  // rest of the run is after the impact.
  RunSeconds(context, 1, 0.02f);
  // Without bounce both go on at the common speed m·v / (m + M).
  EXPECT_NEAR(heavy->Velocity().x, 3.0f, 0.05f);
  // With masses 3 and 1 the common speed is 3 · 4 / (3 + 1) = 3.
  EXPECT_NEAR(light->Velocity().x, 3.0f, 0.05f);
}

TEST_F(Rigidbody2DTest, APoseSetByCodeMovesTheBodyThere) {
  Floor(scene);
  auto* body = Box(scene, "Box", {0, 0.25f}, {0.5f, 0.5f})->AddComponent<Rigidbody2D>();
  RunSeconds(context, 1.5f);
  // Stops here if the body is awake, because the rest would then say nothing about waking it.
  ASSERT_TRUE(body->IsSleeping());
  body->GetTransform().SetPosition({3, 2, 0});
  RunSeconds(context, 0.1f);
  EXPECT_FALSE(body->IsSleeping());
  EXPECT_NEAR(body->GetTransform().Position().x, 3, 1e-4f);
  EXPECT_LT(body->GetTransform().Position().y, 2);
  RunSeconds(context, 2);
  EXPECT_NEAR(body->GetTransform().Position().y, 0.25f, 0.03f);
}

TEST_F(Rigidbody2DTest, ALedgeMovedAwayByCodeWakesTheBodySleepingOnIt) {
  Floor(scene);
  SceneObject* ledge = Box(scene, "Ledge", {0, 2}, {2, 0.2f});
  // The ledge's top is at 2.1 and half the box is 0.25, so the nugget starts exactly at rest on
  // it.
  auto* body = Box(scene, "Nugget", {0, 2.35f}, {0.5f, 0.5f})->AddComponent<Rigidbody2D>();
  RunSeconds(context, 2);
  ASSERT_TRUE(body->IsSleeping());
  ledge->GetTransform().SetPosition({5, 2, 0});
  RunSeconds(context, 2);
  EXPECT_NEAR(body->GetTransform().Position().y, 0.25f, 0.03f);
}

TEST_F(Rigidbody2DTest, ASwitchedOffFloorLetsBodiesFallThrough) {
  SceneObject* floor = Floor(scene);
  auto* body = Box(scene, "Box", {0, 0.5f}, {0.5f, 0.5f})->AddComponent<Rigidbody2D>();
  RunSeconds(context, 1);
  ASSERT_NEAR(body->GetTransform().Position().y, 0.25f, 0.03f);
  // Only the collider goes; the floor object stays active. A second of free fall is nearly 5
  // units, well past the limit of -1 below.
  floor->GetComponent<BoxCollider2D>()->SetEnabled(false);
  RunSeconds(context, 1);
  EXPECT_LT(body->GetTransform().Position().y, -1);
}

TEST_F(Rigidbody2DTest, TheCollisionMatrixDecidesWhichLayersCollide) {
  constexpr int kNuggets = 8, kGround = 9;
  auto& world = scene.System<PhysicsWorld2D>();
  Box(scene, "Ground", {0, -0.5f}, {40, 1}, kGround);
  auto* ghost = Box(scene, "Ghost", {0, 1}, {0.5f, 0.5f}, kNuggets)->AddComponent<Rigidbody2D>();
  auto* solid = Box(scene, "Solid", {2, 1}, {0.5f, 0.5f})->AddComponent<Rigidbody2D>();
  world.IgnoreLayerCollision(kNuggets, kGround);
  RunSeconds(context, 1);
  EXPECT_LT(ghost->GetTransform().Position().y, -1);
  EXPECT_NEAR(solid->GetTransform().Position().y, 0.25f, 0.03f);

  // No time passes between these three calls, so the next step sees the same rule as before and
  // only the layer of the resting box is new. Its contact with the ground has to give way.
  world.IgnoreLayerCollision(kNuggets, kGround, false);
  solid->GetObject().SetLayer(kNuggets);
  world.IgnoreLayerCollision(kNuggets, kGround);
  RunSeconds(context, 1);
  EXPECT_LT(solid->GetTransform().Position().y, -1) << "moved onto a layer that passes through";
}

TEST_F(Rigidbody2DTest, TheSameSceneGivesTheSamePoses) {
  auto run = [] {
    Context context;
    Scene& scene = context.CreateEmptyScene();
    Floor(scene);
    std::vector<Rigidbody2D*> nuggets;
    for (int i = 0; i < 12; ++i) {
      // Bodies start 0.6 apart in height with staggered x, so they tumble into a pile with many
      // contacts. Number 5, for example, is a circle at (0.3, 4) turned by 85 degrees.
      SceneObject* nugget = i % 2 ? Circle(scene, "N", {0.3f * (i % 4), 1 + 0.6f * i}, 0.2f)
                                  : Box(scene, "N", {0.25f * (i % 3), 1 + 0.6f * i}, {0.35f, 0.3f});
      nugget->GetTransform().SetEulerAngles({0, 0, 17.0f * i});
      nuggets.push_back(nugget->AddComponent<Rigidbody2D>());
    }
    RunSeconds(context, 3);
    std::vector<std::uint32_t> bits;
    for (auto* nugget : nuggets) {
      Vec3 p = nugget->GetTransform().Position();
      Quat q = nugget->GetTransform().Rotation();
      // Comparing bit patterns demands identical results, even telling 0 from -0, which a float
      // comparison would treat as equal.
      for (float f : {p.x, p.y, q.w, q.z}) bits.push_back(std::bit_cast<std::uint32_t>(f));
    }
    return bits;
  };
  EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace physics2d_test
