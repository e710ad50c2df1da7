/*
 * Fires rays through a 3D physics world and checks which collider is met, at what distance and
 * with which normal. Most tests share a fixture with two boxes on the +z axis, told apart by
 * layer; the shape and moving-ball tests build their own scene. Several tests change transforms,
 * layers or enabled flags and cast again without running a frame, so they hold the world to
 * answering from the current state of the scene and not from the last step.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/physics/CylinderCollider.h"
#include "engine/physics/SlabCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace physics_test {
namespace {

constexpr int kNear = 8;
constexpr int kFar = 11;

// Two unit boxes on the +z axis: one on layer 8 at z = 5, one on layer 11 at z = 10.
class RaycastTest : public ::testing::Test {
 protected:
  // Each box is 1 deep, so its front face lies half a unit before its centre: a ray from the
  // origin along +z meets the near box at 4.5 and the far one at 9.5.
  void SetUp() override {
    nearBox = StaticBox(scene, "Near", {0, 0, 5}, Vec3(1), {}, kNear);
    farBox = StaticBox(scene, "Far", {0, 0, 10}, Vec3(1), {}, kFar);
  }

  // The members are initialised in the order they are declared, and each needs the one before it:
  // the scene comes from the context and the world from the scene.
  Context context;
  Scene& scene = context.CreateEmptyScene();
  PhysicsWorld& world = scene.System<PhysicsWorld>();
  SceneObject* nearBox = nullptr;
  SceneObject* farBox = nullptr;
};

TEST_F(RaycastTest, MaskAndLengthDecideWhatIsHit) {
  // When hit is null the distance is not looked at, since the loop moves on after checking that
  // nothing was hit.
  struct Case {
    const char* name;
    LayerMask mask;
    float length;
    const char* hit;  // name of the object hit, or null
    float distance;
  };
  const LayerMask nearOnly = LayerBit(kNear), farOnly = LayerBit(kFar);
  // The lengths sit just either side of the faces: 4.4 stops short of 4.5 and 4.6 reaches it, and
  // likewise 9.4 and 9.6 around 9.5. With the far layer alone, the ray goes through the near box
  // as if it were not there.
  const Case cases[] = {
      {"all layers, unlimited", kAllLayers, PhysicsWorld::kUnlimited, "Near", 4.5f},
      {"the far layer only", farOnly, PhysicsWorld::kUnlimited, "Far", 9.5f},
      {"the near layer only", nearOnly, PhysicsWorld::kUnlimited, "Near", 4.5f},
      {"neither layer", LayerBit(0) | LayerBit(9), PhysicsWorld::kUnlimited, nullptr, 0},
      {"short of the near box", kAllLayers, 4.4f, nullptr, 0},
      {"just reaching the near box", kAllLayers, 4.6f, "Near", 4.5f},
      {"far layer, short of it", farOnly, 9.4f, nullptr, 0},
      {"far layer, reaching it", farOnly, 9.6f, "Far", 9.5f},
      {"no length", kAllLayers, 0, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The direction has length 2 on purpose. Distances and the length limit are in world units
    // whatever the direction's length, so the near box is still at 4.5 and not at 2.25.
    std::optional<RaycastHit> hit = world.Raycast({0, 0, 0}, {0, 0, 2}, c.length, c.mask);
    ASSERT_EQ(hit.has_value(), c.hit != nullptr);
    if (!hit) continue;
    EXPECT_EQ(hit->object->Name(), c.hit);
    EXPECT_EQ(hit->collider, hit->object->GetComponent<Collider>());
    // The boxes have a collider but no Rigidbody, so a hit on them reports no body.
    EXPECT_EQ(hit->rigidbody, nullptr);
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    EXPECT_NEAR(hit->point.z, c.distance, 1e-4f);
    EXPECT_NEAR(hit->normal.z, -1, 1e-5f);
  }
}

TEST_F(RaycastTest, RaycastAllGivesEveryHitNearestFirst) {
  // Looking back from z = 20, the ray meets the rear faces: the far box at z = 10.5 after 9.5
  // units, then the near box at z = 5.5 after 14.5. The far box therefore comes first here, which
  // shows that the order follows distance along the ray and not the order of creation.
  auto hits = world.RaycastAll({0, 0, 20}, {0, 0, -1});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].object, farBox);
  EXPECT_NEAR(hits[0].distance, 9.5f, 1e-4f);
  EXPECT_NEAR(hits[0].normal.z, 1, 1e-5f);
  EXPECT_EQ(hits[1].object, nearBox);
  EXPECT_NEAR(hits[1].distance, 14.5f, 1e-4f);
  // A length of 12 lies between 9.5 and 14.5, so one box is left.
  EXPECT_EQ(world.RaycastAll({0, 0, 20}, {0, 0, -1}, 12).size(), 1u);
  EXPECT_TRUE(world.RaycastAll({0, 0, 20}, {0, 0, -1}, PhysicsWorld::kUnlimited, LayerBit(3)).empty());
}

TEST(RaycastShapes, EachShapeIsHitAtItsSurface) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*add)(SceneObject&);
    float side, top;  // distances of a ray along +z from z = -5 and of one down from y = 10
  };
  const Case cases[] = {
      {"box", [](SceneObject& o) { o.AddComponent<BoxCollider>()->SetSize({2, 3, 1}); }, 4.5f, 8.5f},
      {"sphere", [](SceneObject& o) { o.AddComponent<SphereCollider>()->SetRadius(0.75f); }, 4.25f, 9.25f},
      {"slab", [](SceneObject& o) { o.AddComponent<SlabCollider>()->SetSize({2, 3, 1}); }, 4.5f, 8.5f},
      {"cylinder",
       [](SceneObject& o) {
         auto* peg = o.AddComponent<CylinderCollider>();
         peg->SetRadius(0.5f);
         peg->SetHeight(3);
       },
       4.5f, 8.5f},
  };
  // Each shape gets a context of its own, so no collider of an earlier case can stand in the way
  // of the rays.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Context context;
    Scene& scene = context.CreateEmptyScene();
    SceneObject* object = scene.CreateObject(c.name);
    c.add(*object);
    PhysicsWorld& world = scene.System<PhysicsWorld>();
    auto side = world.Raycast({0, 0, -5}, {0, 0, 1});
    ASSERT_TRUE(side);
    EXPECT_NEAR(side->distance, c.side, 2e-3f);
    EXPECT_NEAR(side->normal.z, -1, 1e-3f);
    auto top = world.Raycast({0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(top);
    EXPECT_NEAR(top->distance, c.top, 2e-3f);
    EXPECT_NEAR(top->normal.y, 1, 1e-3f);

    // Doubling the scale doubles the reach from the centre to the surface, which is 5 - side. The
    // sphere goes from 0.75 to 1.5, so the ray from z = -5 now meets it after 3.5; the other
    // shapes go from 0.5 to 1 and are met after 4.
    object->GetTransform().SetLocalScale({2, 2, 2});
    EXPECT_NEAR(world.Raycast({0, 0, -5}, {0, 0, 1})->distance, 5 - 2 * (5 - c.side), 4e-3f) << "scaled";
  }
}

TEST_F(RaycastTest, NoDirectionHitsNothing) { EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 0})); }

TEST_F(RaycastTest, ARayStartingInsideAColliderDoesNotHitIt) {
  // The origin is the centre of the near box. That box is passed over and the ray goes on to the
  // far one.
  auto hit = world.Raycast({0, 0, 5}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, farBox);
}

TEST_F(RaycastTest, SeesCollidersMovedAddedOrSwitchedOffByCodeBeforeAnyStep) {
  // No frame runs between this move and the ray, so the new pose has to be picked up by the query
  // itself: the face is now at 2 - 0.5 = 1.5.
  nearBox->GetTransform().SetPosition({0, 0, 2});
  EXPECT_NEAR(world.Raycast({0, 0, 0}, {0, 0, 1})->distance, 1.5f, 1e-4f);

  SceneObject* ball = scene.CreateObject("Ball");
  ball->GetTransform().SetPosition({0, 0, 1});
  ball->AddComponent<SphereCollider>()->SetRadius(0.25f);
  EXPECT_EQ(world.Raycast({0, 0, 0}, {0, 0, 1})->object, ball);
  EXPECT_NEAR(world.Raycast({0, 0, 0}, {0, 0, 1})->distance, 0.75f, 1e-4f);

  // Two ways of taking a collider out are covered at once: switching off the component, and making
  // its whole object inactive. Only the far box is left on the axis.
  ball->GetComponent<SphereCollider>()->SetEnabled(false);
  nearBox->SetActive(false);
  EXPECT_EQ(world.Raycast({0, 0, 0}, {0, 0, 1})->object, farBox);

  // A destroyed object must vanish from rays at once, and must not come back when the next frame
  // has run.
  scene.Destroy(farBox);
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1})) << "destroyed this frame";
  context.Frame(kFrame);
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}));
  nearBox->SetActive(true);
  EXPECT_EQ(world.Raycast({0, 0, 0}, {0, 0, 1})->object, nearBox);
}

TEST_F(RaycastTest, ACollidersParentMovedOrScaledBetweenTwoRaysOfAFrameMovesIt) {
  // Only the holder is moved and scaled below. The ball's own local pose stays the same, so its
  // collider has to follow changes made further up the hierarchy.
  SceneObject* holder = scene.CreateObject("Holder");
  SceneObject* ball = scene.CreateObject("Ball");
  ball->GetTransform().SetParent(&holder->GetTransform());
  ball->GetTransform().SetLocalPosition({0, 0, 1});
  ball->AddComponent<SphereCollider>()->SetRadius(0.25f);
  EXPECT_NEAR(world.Raycast({0, 0, 0}, {0, 0, 1})->distance, 0.75f, 1e-4f);
  EXPECT_NEAR(world.Raycast({0, 0, 0}, {0, 0, 1})->distance, 0.75f, 1e-4f) << "nothing moved";
  // The ball's centre is now at 2 + 1 = 3, and its surface 0.25 nearer.
  holder->GetTransform().SetPosition({0, 0, 2});
  EXPECT_NEAR(world.Raycast({0, 0, 0}, {0, 0, 1})->distance, 2.75f, 1e-4f);
  holder->GetTransform().SetLocalScale(Vec3(2));  // the ball now at z = 4 with radius 0.5
  EXPECT_NEAR(world.Raycast({0, 0, 0}, {0, 0, 1})->distance, 3.5f, 1e-4f);
  // Passing false keeps the local pose, so the ball drops the holder's offset and scale and is
  // back at z = 1 with radius 0.25.
  ball->GetTransform().SetParent(nullptr, false);
  EXPECT_NEAR(world.Raycast({0, 0, 0}, {0, 0, 1})->distance, 0.75f, 1e-4f);
}

TEST_F(RaycastTest, LayerChangedAtRunTimeCountsForTheNextRay) {
  ASSERT_EQ(world.Raycast({0, 0, 0}, {0, 0, 1}, PhysicsWorld::kUnlimited, LayerBit(kNear))->object, nearBox);
  // The box stays where it is and changes only its layer, so the old mask must lose it and the new
  // one must find it, with no frame in between.
  nearBox->SetLayer(kFar);
  EXPECT_EQ(world.Raycast({0, 0, 0}, {0, 0, 1}, PhysicsWorld::kUnlimited, LayerBit(kFar))->object, nearBox);
  EXPECT_EQ(world.Raycast({0, 0, 0}, {0, 0, 1}, PhysicsWorld::kUnlimited, LayerBit(kNear)), std::nullopt);
}

TEST_F(RaycastTest, HitsTheRightColliderOfABodyWithSeveralAndReportsTheBody) {
  SceneObject* dumbbell = scene.CreateObject("Dumbbell");
  // The box and the sphere both reach 0.25 above y = 3, so rays from y = 10 meet either one after
  // 6.75. The collider pointer is what tells the two hits apart.
  dumbbell->GetTransform().SetPosition({0, 3, 0});
  auto* left = dumbbell->AddComponent<BoxCollider>();
  left->SetCenter({-1, 0, 0});
  left->SetSize(Vec3(0.5f));
  auto* right = dumbbell->AddComponent<SphereCollider>();
  right->SetCenter({1, 0, 0});
  right->SetRadius(0.25f);
  auto* body = dumbbell->AddComponent<Rigidbody>();
  body->SetKinematic(true);

  auto leftHit = world.Raycast({-1, 10, 0}, {0, -1, 0});
  ASSERT_TRUE(leftHit);
  EXPECT_EQ(leftHit->collider, left);
  EXPECT_EQ(leftHit->rigidbody, body);
  EXPECT_NEAR(leftHit->distance, 6.75f, 1e-4f);
  auto rightHit = world.Raycast({1, 10, 0}, {0, -1, 0});
  ASSERT_TRUE(rightHit);
  EXPECT_EQ(rightHit->collider, right);
  EXPECT_NEAR(rightHit->distance, 6.75f, 1e-4f);
  // The box ends at x = -0.75 and the sphere begins at x = 0.75, so a ray down the middle goes
  // through the gap although both belong to one body.
  EXPECT_FALSE(world.Raycast({0, 10, 0}, {0, -1, 0}, 15));
}

TEST_F(RaycastTest, ScaleAndRotationOfTheObjectShapeTheCollider) {
  SceneObject* slab = StaticBox(scene, "Slab", {0, 5, 0}, {1, 1, 1});
  // The slab is now 4 wide and 0.5 tall: its top is at y = 5.25, 4.75 below the origin, and its
  // side at x = 2, between the rays at 1.8 and 2.2.
  slab->GetTransform().SetLocalScale({4, 0.5f, 1});
  EXPECT_NEAR(world.Raycast({1.8f, 10, 0}, {0, -1, 0})->distance, 4.75f, 1e-4f);
  EXPECT_FALSE(world.Raycast({2.2f, 10, 0}, {0, -1, 0}, 20));
  slab->GetTransform().SetEulerAngles({0, 0, 90});  // now 0.5 wide and 4 tall
  EXPECT_FALSE(world.Raycast({1.8f, 10, 0}, {0, -1, 0}, 20));
  // Standing on end, the slab reaches from y = 3 to y = 7, so the distance is 10 - 7 = 3.
  EXPECT_NEAR(world.Raycast({0, 10, 0}, {0, -1, 0})->distance, 3, 1e-4f);
}

// Rays from every side and slant at balls the steps are moving: each meets its ball where the
// last step left it, and only through the ball's own layer.
TEST(RaycastMovingBodies, MeetBodiesWhereTheLastStepLeftThem) {
  Context context;
  Scene& scene = context.CreateEmptyScene();
  PhysicsWorld& world = scene.System<PhysicsWorld>();
  constexpr float kRadius = 0.5f;
  std::vector<Transform*> balls;
  for (int i = 0; i < 3; ++i) {
    SceneObject* ball = scene.CreateObject("Ball" + std::to_string(i));
    ball->SetLayer(kNear + i);
    // The balls are 4 apart, so a ray that stays within 1.5 of one centre cannot reach a
    // neighbour, whose surface is 3.5 away.
    ball->GetTransform().SetPosition({4.0f * float(i), 10, 0});
    ball->AddComponent<SphereCollider>()->SetRadius(kRadius);
    ball->AddComponent<Rigidbody>();
    balls.push_back(&ball->GetTransform());
  }
  const Vec3 directions[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {1, 0, 1}, {-1, 0, -1}, {0, -1, 0}, {0, 1, 0}};
  for (int frame = 0; frame < 60; ++frame) {
    context.Frame(kFrame);
    for (std::size_t i = 0; i < balls.size(); ++i) {
      const Vec3 centre = balls[i]->Position();
      const LayerMask own = LayerBit(kNear + int(i));
      for (Vec3 direction : directions) {
        SCOPED_TRACE(testing::Message() << "frame " << frame << ", ball " << i << ", towards " << direction.x << ","
                                        << direction.y << "," << direction.z);
        // Starting 1.5 before the centre puts the surface 1.5 - 0.5 = 1 along the ray. A length of
        // 2 ends inside the ball or at its edge, so its own layer gives one hit and the other
        // layers give none.
        const Vec3 origin = centre - glm::normalize(direction) * 1.5f;
        auto hit = world.Raycast(origin, direction, 2, own);
        ASSERT_TRUE(hit);
        EXPECT_EQ(&hit->object->GetTransform(), balls[i]);
        EXPECT_NEAR(hit->distance, 1.5f - kRadius, 1e-3f);
        EXPECT_FALSE(world.Raycast(origin, direction, 2, kAllLayers & ~own));
        EXPECT_EQ(world.RaycastAll(origin, direction, 2, own).size(), 1u);
      }
    }
  }
  // Without this the loop could pass with balls that never moved. In one second they fall about 5,
  // from 10 to about 5.
  EXPECT_LT(balls[0]->Position().y, 7) << "the balls fell";
}

}  // namespace
}  // namespace physics_test
