#pragma once
// Building blocks of the physics tests: static and moving boxes, and frames that run game time.
#include <string>

#include "engine/core/Context.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace physics_test {

using namespace engine;
using namespace engine::physics;

inline constexpr float kFrame = 1.0f / 60.0f;

inline SceneObject* StaticBox(Scene& scene, const std::string& name, Vec3 position, Vec3 size,
                              PhysicsMaterial material = {}, int layer = 0) {
  SceneObject* object = scene.CreateObject(name);
  object->SetLayer(layer);
  object->GetTransform().SetPosition(position);
  auto* box = object->AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetMaterial(material);
  return object;
}

// A floor whose top is at y = 0.
inline SceneObject* Floor(Scene& scene, PhysicsMaterial material = {}, int layer = 0) {
  return StaticBox(scene, "Floor", {0, -0.5f, 0}, {20, 1, 20}, material, layer);
}

inline Rigidbody* DynamicBox(Scene& scene, const std::string& name, Vec3 position, Vec3 size,
                             PhysicsMaterial material = {}, int layer = 0) {
  SceneObject* object = StaticBox(scene, name, position, size, material, layer);
  return object->AddComponent<Rigidbody>();
}

inline void RunSeconds(Context& context, float seconds, float frame = kFrame) {
  for (float t = 0; t < seconds; t += frame) context.Frame(frame);
}

// Runs frames until `done` holds or the time runs out; returns the game seconds it took, or -1.
template <class Done>
float RunUntil(Context& context, float limitSeconds, Done done) {
  for (float t = 0; t < limitSeconds; t += kFrame) {
    context.Frame(kFrame);
    if (done()) return t + kFrame;
  }
  return -1;
}

}  // namespace physics_test
