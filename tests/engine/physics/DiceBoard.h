#pragma once
// Three dice (cubes of 0.4, mass 1) thrown onto a walled board: a 4 × 4 floor (layer kFloorLayer)
// with its top at y = 0 and walls 0.2 thick up to y = 3 on every side. Shared by the determinism
// tests and the physics benchmark.
#include <array>
#include <string>

#include "engine/core/Context.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace physics_test {

class DiceBoard {
 public:
  static constexpr float kHalf = 2.0f;  // half the floor's width
  static constexpr int kFloorLayer = 8;

  explicit DiceBoard(engine::Scene& scene) {
    using engine::Vec3;
    Static(scene, {0, -0.1f, 0}, {2 * kHalf, 0.2f, 2 * kHalf}, {0.857f, 0.681f})->SetLayer(kFloorLayer);
    const engine::physics::PhysicsMaterial wall{0.3f, 0.571f};
    const float across = 2 * kHalf + 0.4f;
    Static(scene, {kHalf + 0.1f, 1.5f, 0}, {0.2f, 3, across}, wall);
    Static(scene, {-kHalf - 0.1f, 1.5f, 0}, {0.2f, 3, across}, wall);
    Static(scene, {0, 1.5f, kHalf + 0.1f}, {across, 3, 0.2f}, wall);
    Static(scene, {0, 1.5f, -kHalf - 0.1f}, {across, 3, 0.2f}, wall);
    for (int i = 0; i < 3; ++i) {
      engine::SceneObject* die = scene.CreateObject("Die" + std::to_string(i));
      die->AddComponent<engine::physics::BoxCollider>()->SetSize(Vec3(0.4f));
      die->GetComponent<engine::physics::BoxCollider>()->SetMaterial({0.584f, 0.453f});
      dice[i] = die->AddComponent<engine::physics::Rigidbody>();
    }
  }

  // Lifts the dice above the board in poses, spins and damping drawn from `random`.
  void Throw(engine::Random& random) {
    for (int i = 0; i < 3; ++i) {
      engine::physics::Rigidbody* die = dice[i];
      engine::Vec3 position{-0.9f + 0.9f * i, 1.5f + 0.5f * i, random.Range(-0.6f, 0.6f)};
      engine::Vec3 euler{random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f)};
      die->Teleport(position, engine::EulerToQuat(euler));
      die->SetVelocity(random.InsideUnitSphere() * 4.0f + engine::Vec3(0, -2, 0));
      die->SetAngularVelocity(random.InsideUnitSphere() * 15.0f);
      die->SetDrag(random.Range(0.2f, 0.32f));
      die->SetAngularDrag(random.Range(0.2f, 0.32f));
    }
  }

  // Whether a face of the die lies on the floor: one of six rays of 0.3 from its centre along its
  // faces meets the floor.
  bool Readable(engine::physics::PhysicsWorld& world, const engine::physics::Rigidbody& die) const {
    const engine::Transform& t = die.GetTransform();
    for (engine::Vec3 face : {engine::Vec3(1, 0, 0), engine::Vec3(-1, 0, 0), engine::Vec3(0, 1, 0),
                              engine::Vec3(0, -1, 0), engine::Vec3(0, 0, 1), engine::Vec3(0, 0, -1)})
      if (world.Raycast(t.Position(), t.TransformDirection(face), 0.3f, engine::physics::LayerBit(kFloorLayer)))
        return true;
    return false;
  }

  bool AllSleeping() const {
    for (auto* die : dice)
      if (!die->IsSleeping()) return false;
    return true;
  }

  std::array<engine::physics::Rigidbody*, 3> dice{};

 private:
  static engine::SceneObject* Static(engine::Scene& scene, engine::Vec3 position, engine::Vec3 size,
                                     engine::physics::PhysicsMaterial material) {
    engine::SceneObject* object = scene.CreateObject("Board");
    object->GetTransform().SetPosition(position);
    auto* box = object->AddComponent<engine::physics::BoxCollider>();
    box->SetSize(size);
    box->SetMaterial(material);
    return object;
  }
};

}  // namespace physics_test
