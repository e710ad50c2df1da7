#pragma once
// A sphere collider. A non-uniform scale scales the radius by its largest component.
#include "engine/physics/Collider.h"

namespace engine::physics {

class SphereCollider : public Collider {
 public:
  float Radius() const { return radius_; }  // metres, before scaling
  void SetRadius(float radius);

  std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine::physics
