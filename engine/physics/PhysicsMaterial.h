#pragma once
// Surface of a collider. Where two colliders touch, Bullet multiplies their frictions and their
// bouncinesses: a bounciness of 1 bounces fully only off another surface of bounciness 1.
namespace engine::physics {

struct PhysicsMaterial {
  float friction = 0.6f;    // Coulomb coefficient, static and dynamic alike
  float bounciness = 0.0f;  // restitution, 0 (no bounce) to 1
};

}  // namespace engine::physics
