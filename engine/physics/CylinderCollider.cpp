/*
 * Builds a cylinder from half extents, the radius on x and z and half the height on y: radius 0.5
 * and height 2 at scale (2, 3, 1) give (1, 3, 1).
 */
#include "engine/physics/CylinderCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

namespace engine::physics {

void CylinderCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CylinderCollider::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> CylinderCollider::MakeShape(Vec3 scale) const {
  float radius = std::fabs(radius_) * std::max(scale.x, scale.z);
  return std::make_unique<btCylinderShape>(btVector3(radius, std::fabs(height_) * scale.y * 0.5f, radius));
}

}  // namespace engine::physics
