#pragma once
// A box collider whose top face (local +y) is a floor that boxes meet with their edges and
// corners rounded by their collision margin (Bullet's: a tenth of the smallest half extent, at
// most 4 cm): a box landing on its edge on a slab tips over that edge, where on a plain box
// collider it drops back flat onto its face. Only the top face is met so, within its rectangle;
// the slab's sides are meant to lie under the rest of the floor or behind walls. Other shapes
// meet it as the box it is.
#include "engine/physics/BoxCollider.h"

namespace engine::physics {

class SlabCollider : public BoxCollider {
 public:
  std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;
};

}  // namespace engine::physics
