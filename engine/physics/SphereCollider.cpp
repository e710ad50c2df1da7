/*
 * Builds a Bullet sphere from the radius's absolute value, so a negative radius gives the same
 * sphere; a changed radius calls ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

namespace engine::physics {

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(Vec3 scale) const {
  return std::make_unique<btSphereShape>(std::fabs(radius_) * std::max({scale.x, scale.y, scale.z}));
}

}  // namespace engine::physics
