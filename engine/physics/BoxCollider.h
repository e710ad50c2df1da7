#pragma once
// A box collider.
#include "engine/physics/Collider.h"

namespace engine::physics {

class BoxCollider : public Collider {
 public:
  // Full edge lengths in the object's local frame, before scaling.
  Vec3 Size() const { return size_; }
  void SetSize(Vec3 size);

  std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;

 private:
  Vec3 size_{1, 1, 1};
};

}  // namespace engine::physics
