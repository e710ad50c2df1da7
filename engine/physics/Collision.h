#pragma once
// A collision-begin notification, as Component::OnCollisionEnter receives it: what the receiving
// object started touching. Valid during the call only; the other collider may have been destroyed
// by a handler that ran before (it stays readable until the end of the frame).
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

namespace engine::physics {

class Collider;
class Rigidbody;

struct ContactPoint {
  Vec3 point{0};         // world space, between the two surfaces
  Vec3 normal{0};        // unit, from the other collider towards the receiver
  float separation = 0;  // metres; negative while the two overlap
};

struct Collision {
  Collider* collider = nullptr;    // the other collider
  SceneObject* object = nullptr;   // its object
  Rigidbody* rigidbody = nullptr;  // its body, null when it is static
  std::vector<ContactPoint> contacts;
  Vec3 relativeVelocity{0};  // m/s: the receiver's velocity minus the other's, before the step
};

}  // namespace engine::physics
