#pragma once
// Surface of a 2D collider. Where two colliders touch, Box2D mixes their frictions as
// sqrt(a·b) and takes the larger bounciness.
namespace engine::physics2d {

struct PhysicsMaterial2D {
  float friction = 0.4f;    // Coulomb coefficient
  float bounciness = 0.0f;  // restitution, 0 (no bounce) to 1
};

}  // namespace engine::physics2d
