/*
 * Builds a box from full edge lengths, halved because Bullet takes half extents: size 2 at scale 3
 * gives 3.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/BulletMath.h"

namespace engine::physics {

void BoxCollider::SetSize(Vec3 size) {
  size_ = size;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(Vec3 scale) const {
  return std::make_unique<btBoxShape>(ToBullet(glm::abs(size_) * scale * 0.5f));
}

}  // namespace engine::physics
