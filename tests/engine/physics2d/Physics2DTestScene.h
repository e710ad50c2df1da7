/*
 * Makes objects with a 2D box or circle collider in the plane z = 0 and runs frames of game time.
 * The objects have no Rigidbody2D, so a test that wants one to move adds it to the object
 * returned.
 */
#pragma once
// Building blocks of the 2D physics tests.
#include <string>

#include "engine/core/Context.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace physics2d_test {

using namespace engine;
using namespace engine::physics2d;

inline constexpr float kFrame = 1.0f / 60.0f;

inline SceneObject* Box(Scene& scene, const std::string& name, Vec2 position, Vec2 size, int layer = 0) {
  SceneObject* object = scene.CreateObject(name);
  object->SetLayer(layer);
  object->GetTransform().SetPosition({position, 0});
  object->AddComponent<BoxCollider2D>()->SetSize(size);
  return object;
}

inline SceneObject* Circle(Scene& scene, const std::string& name, Vec2 position, float radius, int layer = 0) {
  SceneObject* object = scene.CreateObject(name);
  object->SetLayer(layer);
  object->GetTransform().SetPosition({position, 0});
  object->AddComponent<CircleCollider2D>()->SetRadius(radius);
  return object;
}

// A floor whose top is at y = 0.
inline SceneObject* Floor(Scene& scene) { return Box(scene, "Floor", {0, -0.5f}, {40, 1}); }

// Whole frames are run until the time is reached, so the total can go over: 0.05 s in frames of
// 0.02 s runs three, or 0.06 s.
inline void RunSeconds(Context& context, float seconds, float frame = kFrame) {
  for (float t = 0; t < seconds; t += frame) context.Frame(frame);
}

}  // namespace physics2d_test
