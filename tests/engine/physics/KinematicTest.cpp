#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "tests/engine/physics/PhysicsTestScene.h"

namespace physics_test {
namespace {

constexpr float kTrayTop = 2.03f;

// A kinematic tray 2.4 × 0.06 × 0.7 hinged on a vertical axis at its +x end, with a box on its
// −x end, above a floor.
struct HeldBox {
  HeldBox() {
    Floor(scene);
    hinge = scene.CreateObject("Hinge");
    hinge->GetTransform().SetPosition({1.2f, 2, 0});
    SceneObject* trayObject = StaticBox(scene, "Tray", {0, 2, 0}, {2.4f, 0.06f, 0.7f});
    trayObject->GetTransform().SetParent(&hinge->GetTransform());
    tray = trayObject->AddComponent<Rigidbody>();
    tray->SetKinematic(true);
    box = DynamicBox(scene, "Box", {-0.9f, kTrayTop + 0.2f, 0}, Vec3(0.4f));
  }

  // Runs until the box sleeps on the tray.
  bool Settle() { return RunUntil(context, 3, [&] { return box->IsSleeping(); }) > 0; }

  Context context;
  Scene& scene = context.CreateEmptyScene();
  SceneObject* hinge;
  Rigidbody* tray;
  Rigidbody* box;
};

TEST(Kinematic, ABoxOnAStillKinematicTrayFallsAsleepThere) {
  HeldBox held;
  ASSERT_TRUE(held.Settle());
  EXPECT_NEAR(held.box->GetTransform().Position().y, kTrayTop + 0.2f, 0.01f);
}

TEST(Kinematic, AKinematicBodyMovedAwayByCodeWakesTheBoxRestingOnIt) {
  struct Case {
    const char* name;
    float seconds;  // over which the move is spread; 0 for at once
    std::function<void(HeldBox&, float)> move;  // to the fraction of the way reached
    float restsAt;  // height of the box's centre in the end
  };
  const Case cases[] = {
      {"slid sideways at once", 0,
       [](HeldBox& h, float) { h.tray->GetTransform().SetPosition({0, 2, 3}); }, 0.2f},
      {"lowered at once", 0, [](HeldBox& h, float) { h.tray->GetTransform().SetPosition({0, 1, 0}); },
       kTrayTop - 1 + 0.2f},
      {"hinge turned at once", 0, [](HeldBox& h, float) { h.hinge->GetTransform().SetEulerAngles({0, -50, 0}); },
       0.2f},
      {"hinge turned over half a second", 0.5f,
       [](HeldBox& h, float done) { h.hinge->GetTransform().SetEulerAngles({0, -50 * done, 0}); }, 0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeldBox held;
    ASSERT_TRUE(held.Settle());
    for (float t = 0; t < c.seconds; t += kFrame) {
      c.move(held, t / c.seconds);
      held.context.Frame(kFrame);
    }
    c.move(held, 1);
    held.context.Frame(kFrame);
    held.context.Frame(kFrame);
    EXPECT_FALSE(held.box->IsSleeping());
    RunSeconds(held.context, 3);
    // A box that dropped a metre may fall asleep before the solver has pushed it all the way out
    // of what it landed on: up to the split-impulse threshold (4 cm) deep.
    EXPECT_NEAR(held.box->GetTransform().Position().y, c.restsAt, 0.05f);
  }
}

// Moves its kinematic body along +x at a steady speed, step by step.
class Conveyor : public Component {
 public:
  void FixedUpdate() override {
    GetTransform().Translate({speed * GetContext().GetTime().DeltaTime(), 0, 0});
  }
  float speed = 1;  // m/s
};

TEST(Kinematic, AKinematicBodyMovedByCodePushesWithItsVelocity) {
  Context context;
  Scene& scene = context.CreateEmptyScene();
  Floor(scene, {0.2f, 0});
  Rigidbody* paddle = DynamicBox(scene, "Paddle", {-1, 0.3f, 0}, {0.2f, 0.6f, 2});
  paddle->SetKinematic(true);
  Rigidbody* box = DynamicBox(scene, "Box", {0, 0.2f, 0}, Vec3(0.4f), {0.2f, 0});
  ASSERT_GT(RunUntil(context, 3, [&] { return box->IsSleeping(); }), 0);

  // 1 m/s along +x for 2 s: the paddle reaches the box after 0.7 s and shoves it along.
  paddle->GetObject().AddComponent<Conveyor>();
  RunSeconds(context, 1);
  float before = box->GetTransform().Position().x;
  RunSeconds(context, 1);
  EXPECT_NEAR(box->GetTransform().Position().x - before, 1, 0.05f) << "travelled with the paddle";
  float gap = box->GetTransform().Position().x - paddle->GetTransform().Position().x;
  EXPECT_NEAR(gap, 0.3f, 0.03f) << "held against the paddle's face, not overlapping it";
  EXPECT_NEAR(paddle->Velocity().x, 1, 0.01f);
}

// Turns its object about the vertical axis at a steady rate, step by step.
class Turner : public Component {
 public:
  void FixedUpdate() override {
    angle += degreesPerSecond * GetContext().GetTime().DeltaTime();
    GetTransform().SetEulerAngles({0, angle, 0});
  }
  float degreesPerSecond = -100;
  float angle = 0;
};

TEST(Kinematic, AKinematicChildTurnedThroughItsParentMovesWithTheParentsVelocity) {
  HeldBox held;
  held.hinge->AddComponent<Turner>();
  RunSeconds(held.context, 0.2f);
  const float omega = glm::radians(-100.0f);
  EXPECT_NEAR(held.tray->AngularVelocity().y, omega, 1e-3f);
  // The tray's centre is 1.2 m from the hinge: it sweeps along at |ω|·1.2, square to its length
  // (along the chord of the last step, which turns it 2°).
  Vec3 velocity = held.tray->Velocity();
  Vec3 fromHinge = held.tray->GetTransform().Position() - held.hinge->GetTransform().Position();
  EXPECT_NEAR(glm::length(velocity), std::abs(omega) * 1.2f, 0.01f);
  float offSquare = glm::degrees(std::asin(glm::dot(glm::normalize(velocity), glm::normalize(fromHinge))));
  EXPECT_LT(std::abs(offSquare), 1.5f);
  EXPECT_NEAR(glm::cross(fromHinge, velocity).y, omega * 1.2f * 1.2f, 0.01f) << "turning the same way";
}

TEST(Kinematic, TeleportMovesAKinematicBodyWithoutSweepingWhatItCarries) {
  struct Case {
    bool teleport;
    bool flung;
    float trayVelocity;  // m/s along z during the step
  };
  for (Case c : {Case{false, true, 10}, Case{true, false, 0}}) {
    SCOPED_TRACE(c.teleport ? "teleport" : "set on the transform");
    HeldBox held;
    ASSERT_TRUE(held.Settle());
    Vec3 position = held.tray->GetTransform().Position() + Vec3(0, 0, 0.2f);
    Quat rotation = held.tray->GetTransform().Rotation();
    if (c.teleport) held.tray->Teleport(position, rotation);
    else held.tray->GetTransform().SetPositionAndRotation(position, rotation);
    held.context.Frame(0.02f);
    // Moving 0.2 m within one step is 10 m/s of travel; friction drags the box after the tray,
    // by at most μ·g·dt = 0.07 m/s in the step.
    float dragged = held.box->Velocity().z;
    if (c.flung) EXPECT_GT(dragged, 0.03f);
    else EXPECT_LT(std::abs(dragged), 0.005f);
    EXPECT_NEAR(held.tray->Velocity().z, c.trayVelocity, 0.01f);
  }
}

}  // namespace
}  // namespace physics_test
