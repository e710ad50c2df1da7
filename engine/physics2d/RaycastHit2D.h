#pragma once
// What a 2D ray cast hit. The pointers stay valid while the scene lives and the collider is not
// destroyed.
#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

namespace engine::physics2d {

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  SceneObject* object = nullptr;
  Rigidbody2D* rigidbody = nullptr;  // null for a static collider
  Vec2 point{0};                     // world x, y
  Vec2 normal{0};                    // of the surface hit; against the ray when it started inside
  float distance = 0;                // from the ray's origin; 0 when it started inside
};

}  // namespace engine::physics2d
