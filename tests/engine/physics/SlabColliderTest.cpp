#include "engine/physics/SlabCollider.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/PhysicsTestScene.h"

namespace physics_test {
namespace {

constexpr float kDie = 0.4f;
constexpr float kRounding = kDie / 20;  // Bullet's margin of a box: a tenth of its smallest half extent

// A slab whose top is at y = 0, `thickness` deep.
SceneObject* Slab(Scene& scene, float thickness = 1) {
  SceneObject* object = scene.CreateObject("Slab");
  object->GetTransform().SetPosition({0, -thickness / 2, 0});
  object->AddComponent<SlabCollider>()->SetSize({20, thickness, 20});
  return object;
}

// Bullet pairs the two bodies in the order they were made; the contact must hold either way.
struct Order {
  const char* name;
  bool slabFirst;
};
constexpr Order kOrders[] = {{"slab made first", true}, {"die made first", false}};

// A die let go just above a slab, flat or turned about the vertical, comes to rest on its face,
// flat and asleep, as on a box.
TEST(SlabCollider, ABoxComesToRestFlatAndAsleepOnItsTop) {
  for (const Order& order : kOrders)
    for (float yaw : {0.0f, 17.0f, 45.0f}) {
      SCOPED_TRACE(order.name);
      SCOPED_TRACE(yaw);
      Context context;
      Scene& scene = context.CreateEmptyScene();
      if (order.slabFirst) Slab(scene);
      Rigidbody* die = DynamicBox(scene, "Die", {0, 0.25f, 0}, Vec3(kDie), {0.6f, 0.9f});
      if (!order.slabFirst) Slab(scene);
      die->GetTransform().SetEulerAngles({0, yaw, 0});
      EXPECT_GT(RunUntil(context, 2.0f, [&] { return die->IsSleeping(); }), 0) << "asleep";
      EXPECT_NEAR(die->GetTransform().Position().y, kDie / 2, 2e-3f);
      EXPECT_GT(die->GetTransform().TransformDirection({0, 1, 0}).y, 0.9999f) << "flat";
    }
}

// Balanced on an edge, a die stands on the edge's rounding on a slab, lower than the sharp edge
// it stands on on a box.
TEST(SlabCollider, ADieBalancedOnAnEdgeStandsOnTheEdgesRounding) {
  struct Case {
    const char* name;
    bool slab;
    float height;  // of the die's centre
  };
  const Case cases[] = {
      {"box", false, kDie / 2 * std::sqrt(2.0f)},
      {"slab", true, (kDie / 2 - kRounding) * std::sqrt(2.0f) + kRounding},
  };
  for (const Case& c : cases)
    for (const Order& order : kOrders) {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(order.name);
      Context context;
      Scene& scene = context.CreateEmptyScene();
      auto floor = [&] { c.slab ? Slab(scene) : Floor(scene); };
      if (order.slabFirst) floor();
      Rigidbody* die = DynamicBox(scene, "Die", {0, c.height, 0}, Vec3(kDie));
      if (!order.slabFirst) floor();
      die->GetTransform().SetEulerAngles({0, 0, 45});
      RunSeconds(context, 0.1f);
      EXPECT_NEAR(die->GetTransform().Position().y, c.height, 2e-3f);
      EXPECT_NEAR(std::abs(die->GetTransform().Position().x), 0, 2e-3f) << "still balanced";
    }
}

// A die landing so fast that it goes past the middle of a thin floor within one step is pushed
// back up out of a slab (its centre ends above the top), where a box pushes it on out through its
// bottom.
TEST(SlabCollider, ADieLandingFastOnAThinSlabComesBackOutOfItsTop) {
  constexpr float kThickness = 0.05f;
  struct Case {
    const char* name;
    bool slab;
    bool onTop;
  };
  for (const Case& c : {Case{"box", false, false}, Case{"slab", true, true}}) {
    SCOPED_TRACE(c.name);
    Context context;
    Scene& scene = context.CreateEmptyScene();
    if (c.slab)
      Slab(scene, kThickness);
    else
      StaticBox(scene, "Floor", {0, -kThickness / 2, 0}, {20, kThickness, 20});
    Rigidbody* die = DynamicBox(scene, "Die", {0, 0.3f, 0}, Vec3(kDie));
    die->SetVelocity({0, -20, 0});
    RunSeconds(context, 1.0f);
    const float y = die->GetTransform().Position().y;
    if (c.onTop)
      EXPECT_GT(y, 0);
    else
      EXPECT_LT(y, -kThickness);
  }
}

}  // namespace
}  // namespace physics_test
