/*
 * Checks the rotation conventions and the pose arithmetic of transforms. The first two tests use
 * the free functions EulerToQuat and QuatToEuler, while the others build small hierarchies in an
 * empty scene and look at world and local poses, parents and sibling order. Positions and axes are
 * compared with a tolerance, because rotations in floating point are not exact.
 */
#include <gtest/gtest.h>

#include "engine/core/Context.h"

namespace {
using engine::Vec3;

void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(TransformTest, EulerAnglesApplyZThenXThenY) {
  // Turning +90 about y takes forward (+z) to right (+x); z is applied before x before y.
  struct Case {
    Vec3 euler, vector, expected;
  } cases[] = {
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
      {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
      {{90, 90, 0}, {0, 1, 0}, {1, 0, 0}},  // x tips up onto +z, then y turns +z onto +x
      {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},  // z turns x onto y, y leaves it
  };
  for (const auto& c : cases) ExpectNear(engine::EulerToQuat(c.euler) * c.vector, c.expected);
}

TEST(TransformTest, EulerRoundTripsThroughQuaternions) {
  for (Vec3 e : {Vec3(10, 20, 30), Vec3(350, 0, 0), Vec3(0, 270, 180), Vec3(45, 135, 300)}) {
    engine::Quat q = engine::EulerToQuat(e);
    engine::Quat back = engine::EulerToQuat(engine::QuatToEuler(q));
    // Different angles can describe one rotation, so quaternions are compared instead; q and -q
    // are the same rotation too, hence the absolute value of the dot product.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f);
  }
}

TEST(TransformTest, WorldPoseComposesDownTheHierarchyAndAxesFollowRotation) {
  engine::Context ctx;
  auto& scene = ctx.CreateEmptyScene();
  auto* parent = scene.CreateObject("p");
  auto* child = scene.CreateObject("c", parent);
  auto& pt = parent->GetTransform();
  auto& ct = child->GetTransform();
  pt.SetPosition({1, 2, 3});
  pt.SetEulerAngles({0, 90, 0});
  pt.SetLocalScale({2, 2, 2});
  ct.SetLocalPosition({0, 0, 1});
  // Scale, rotation and translation apply in that order: (0,0,1) becomes (0,0,2), then (2,0,0),
  // then (3,2,3).
  ExpectNear(ct.Position(), {3, 2, 3});
  ExpectNear(ct.Forward(), {1, 0, 0});
  ExpectNear(ct.Right(), {0, 0, -1});
  ExpectNear(ct.Up(), {0, 1, 0});
  ct.SetPosition({1, 2, 5});
  // The way back undoes them in reverse: the offset (0,0,2) turns to (-2,0,0) and is halved to
  // (-1,0,0).
  ExpectNear(ct.LocalPosition(), {-1, 0, 0});
}

TEST(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
  engine::Context ctx;
  auto& scene = ctx.CreateEmptyScene();
  auto* a = scene.CreateObject("a");
  auto* b = scene.CreateObject("b");
  a->GetTransform().SetPosition({10, 0, 0});
  b->GetTransform().SetPosition({1, 1, 1});
  b->GetTransform().SetParent(&a->GetTransform(), true);
  ExpectNear(b->GetTransform().Position(), {1, 1, 1});
  // Keeping the world pose rewrites the local one: 1 - 10 = -9 along x.
  ExpectNear(b->GetTransform().LocalPosition(), {-9, 1, 1});
  b->GetTransform().SetParent(nullptr, false);
  // Here the local pose is kept instead, and without a parent it becomes the world pose, so the
  // object moves.
  ExpectNear(b->GetTransform().Position(), {-9, 1, 1});
  EXPECT_EQ(scene.RootObjects().size(), 2u);
}

TEST(TransformTest, SiblingOrderAndCycleRefusal) {
  engine::Context ctx;
  auto& scene = ctx.CreateEmptyScene();
  auto* p = scene.CreateObject("p");
  auto* x = scene.CreateObject("x", p);
  auto* y = scene.CreateObject("y", p);
  y->GetTransform().SetAsFirstSibling();
  EXPECT_EQ(p->GetTransform().GetChild(0), &y->GetTransform());
  EXPECT_EQ(x->GetTransform().SiblingIndex(), 1u);
  p->GetTransform().SetParent(&x->GetTransform());  // would be a cycle
  // The call is refused without effect: p stays a root and x stays its child, so walks up or down
  // the tree still end.
  EXPECT_EQ(p->Parent(), nullptr);
}

}  // namespace
