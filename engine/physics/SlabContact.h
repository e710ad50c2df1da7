#pragma once
// Module-internal: the shape behind a SlabCollider, and the contact of a box with its top face
// that the world's dispatcher uses for that pair instead of the box-box one.
#include <memory>

#include <btBulletCollisionCommon.h>

namespace engine::physics {

// A box Bullet tells apart by its shape type, so that the dispatcher can give it its own contact.
std::unique_ptr<btBoxShape> MakeSlabShape(const btVector3& halfExtents);

// Makes the dispatcher meet box-on-slab pairs, either way round, with the rounded contact.
void RegisterSlabContact(btCollisionDispatcher& dispatcher);

}  // namespace engine::physics
