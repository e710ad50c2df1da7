/*
 * Gives the collider a shape whose type selects the slab contact algorithm.
 */
#include "engine/physics/SlabCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/SlabContact.h"

namespace engine::physics {

// Size 4 at scale 0.5 gives half extent 1.
std::unique_ptr<btCollisionShape> SlabCollider::MakeShape(Vec3 scale) const {
  return MakeSlabShape(ToBullet(glm::abs(Size()) * scale * 0.5f));
}

}  // namespace engine::physics
