/*
 * Casts rays in a 2D physics world and checks the first hit, the layer mask and how changes made
 * by code are seen. A zero direction turns the ray into a question about the point itself. Unlike
 * the 3D rays, a ray that starts inside a collider hits it at once, at distance 0. Many checks run
 * right after a change with no frame in between, so the query must see the scene as it is now.
 */
#include <gtest/gtest.h>

#include <optional>

#include "tests/engine/physics2d/Physics2DTestScene.h"

namespace physics2d_test {
namespace {

class Raycast2DTest : public ::testing::Test {
 protected:
  Context context;
  Scene& scene = context.CreateEmptyScene();
  PhysicsWorld2D& world = scene.System<PhysicsWorld2D>();
};

TEST_F(Raycast2DTest, ReturnsTheFirstHitAndItsObjectWithoutALengthLimit) {
  SceneObject* nearBox = Box(scene, "Near", {5, 0}, {1, 1});
  Circle(scene, "Far", {9, 0}, 0.5f);
  // The box is 2 tall, so its lower face is at 4999. The ray up without a length must reach it,
  // and one limited to 4000 must not.
  SceneObject* distant = Box(scene, "Distant", {0, 5000}, {2, 2});

  auto hit = world.Raycast({0, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, nearBox);
  EXPECT_EQ(hit->collider, nearBox->GetComponent<Collider2D>());
  EXPECT_EQ(hit->rigidbody, nullptr);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
  EXPECT_NEAR(hit->point.x, 4.5f, 1e-4f);
  EXPECT_NEAR(hit->normal.x, -1, 1e-5f);

  // The direction has length 3, yet the distance comes back in world units.
  auto up = world.Raycast({0, 0}, {0, 3});
  ASSERT_TRUE(up);
  EXPECT_EQ(up->object, distant);
  EXPECT_NEAR(up->distance, 4999, 1e-2f);
  EXPECT_FALSE(world.Raycast({0, 0}, {0, 1}, 4000)) << "a given length still limits it";
  EXPECT_FALSE(world.Raycast({0, 0}, {-1, 0}));
}

TEST_F(Raycast2DTest, ASwitchedOffColliderIsNotHitUntilSwitchedOnAgain) {
  struct Case {
    const char* name;
    SceneObject* (*make)(Scene&);
  };
  const Case cases[] = {
      {"box", [](Scene& s) { return Box(s, "Target", {3, 0}, {1, 1}); }},
      {"circle", [](Scene& s) { return Circle(s, "Target", {3, 0}, 0.5f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // These hide the fixture's members of the same names, so each shape starts in an empty scene.
    Context context;
    Scene& scene = context.CreateEmptyScene();
    PhysicsWorld2D& world = scene.System<PhysicsWorld2D>();
    SceneObject* target = c.make(scene);
    SceneObject* behind = Box(scene, "Behind", {8, 0}, {1, 1});
    auto* collider = target->GetComponent<Collider2D>();

    EXPECT_EQ(world.Raycast({0, 0}, {1, 0})->object, target);
    collider->SetEnabled(false);
    EXPECT_EQ(world.Raycast({0, 0}, {1, 0})->object, behind) << "right away";
    // The target still lies around this point but is switched off, so a point query must miss it
    // as well.
    EXPECT_EQ(world.Raycast({3, 0}, {0, 0}), std::nullopt);
    // A frame runs to make sure that stepping the world does not bring the switched-off collider
    // back.
    context.Frame(kFrame);
    EXPECT_EQ(world.Raycast({0, 0}, {1, 0})->object, behind);
    collider->SetEnabled(true);
    EXPECT_EQ(world.Raycast({0, 0}, {1, 0})->object, target);

    target->SetActive(false);
    EXPECT_EQ(world.Raycast({0, 0}, {1, 0})->object, behind) << "an inactive object is out too";
    target->SetActive(true);
    EXPECT_EQ(world.Raycast({0, 0}, {1, 0})->object, target);
  }
}

TEST_F(Raycast2DTest, ARayStartingInsideAColliderHitsItAtItsOrigin) {
  SceneObject* rock = Box(scene, "Rock", {0, 0}, {2, 2});
  SceneObject* over = Circle(scene, "Over", {0.5f, 0}, 0.4f);
  Box(scene, "Beyond", {5, 0}, {1, 1});

  // The origin lies inside the rock, which spans -1 to 1, and above the circle, whose top is at y
  // = 0.4. There is no surface crossing to report, so the hit has the origin as its point and the
  // reversed direction as its normal.
  auto inside = world.Raycast({-0.5f, 0.5f}, {1, 0});
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside->object, rock);
  EXPECT_EQ(inside->distance, 0);
  EXPECT_EQ(inside->point, Vec2(-0.5f, 0.5f));
  EXPECT_EQ(inside->normal, Vec2(-1, 0));

  auto tap = world.Raycast({0.5f, 0}, {0, 0});
  ASSERT_TRUE(tap) << "a zero direction asks what is under the point";
  EXPECT_EQ(tap->object, rock) << "of two under the point, the first made";
  EXPECT_EQ(world.Raycast({0.5f, 0}, {0, 0}, PhysicsWorld2D::kUnlimited, physics::LayerBit(0))->object, rock);
  EXPECT_EQ(world.Raycast({3, 0}, {0, 0}), std::nullopt);
  // With the first-made collider off, the circle under the same point is found.
  rock->GetComponent<Collider2D>()->SetEnabled(false);
  EXPECT_EQ(world.Raycast({0.5f, 0}, {0, 0})->object, over);
}

TEST_F(Raycast2DTest, TheMaskPicksTheLayersSeen) {
  Box(scene, "Near", {3, 0}, {1, 1}, 8);
  SceneObject* far = Box(scene, "Far", {6, 0}, {1, 1}, 11);
  EXPECT_EQ(world.Raycast({0, 0}, {1, 0}, PhysicsWorld2D::kUnlimited, physics::LayerBit(11))->object, far);
  EXPECT_EQ(world.Raycast({0, 0}, {1, 0}, PhysicsWorld2D::kUnlimited, physics::LayerBit(3)), std::nullopt);
  // The mask holds for point queries too: the box at this point is on layer 8, not 11.
  EXPECT_EQ(world.Raycast({3, 0}, {0, 0}, PhysicsWorld2D::kUnlimited, physics::LayerBit(11)), std::nullopt);
}

TEST_F(Raycast2DTest, FollowsBodiesMovedBySimulationAndByCode) {
  Floor(scene);
  SceneObject* nugget = Circle(scene, "Nugget", {0, 3}, 0.25f);
  nugget->AddComponent<Rigidbody2D>();
  RunSeconds(context, 2);
  auto landed = world.Raycast({0, 10}, {0, -1});
  ASSERT_TRUE(landed);
  EXPECT_EQ(landed->object, nugget);
  // The circle rests on the floor with its centre at 0.25, so its top is at 0.5.
  EXPECT_NEAR(landed->point.y, 0.5f, 0.03f);
  EXPECT_NE(landed->rigidbody, nullptr);

  // Both the new and the old place are checked, as the collider must also be gone from where the
  // simulation left it.
  nugget->GetTransform().SetPosition({4, 1, 0});
  EXPECT_EQ(world.Raycast({4, 10}, {0, -1})->object, nugget);
  EXPECT_EQ(world.Raycast({0, 10}, {0, -1})->object->Name(), "Floor");

  // The radius grows from 0.25 to 1 around a centre at y = 1, so the top is at 2.
  nugget->GetTransform().SetLocalScale({4, 4, 1});
  EXPECT_NEAR(world.Raycast({4, 10}, {0, -1})->point.y, 2, 1e-3f) << "a scaled circle of radius 1";
}

}  // namespace
}  // namespace physics2d_test
