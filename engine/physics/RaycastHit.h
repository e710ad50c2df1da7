#pragma once
// What a ray cast of the 3D world hit. The pointers stay valid while the scene lives and the
// collider is not destroyed.
#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

namespace engine::physics {

class Collider;
class Rigidbody;

struct RaycastHit {
  Collider* collider = nullptr;
  SceneObject* object = nullptr;
  Rigidbody* rigidbody = nullptr;  // null for a static collider
  Vec3 point{0};                   // world space
  Vec3 normal{0};                  // of the surface hit, unit length
  float distance = 0;              // metres from the ray's origin
};

}  // namespace engine::physics
