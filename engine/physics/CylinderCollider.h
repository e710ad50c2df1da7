#pragma once
// A solid cylinder along the object's local y axis (pegs, posts). The radius scales with the
// larger of the x and z scales, the height with the y scale.
#include "engine/physics/Collider.h"

namespace engine::physics {

class CylinderCollider : public Collider {
 public:
  float Radius() const { return radius_; }  // metres, before scaling
  void SetRadius(float radius);
  float Height() const { return height_; }  // metres end to end, before scaling
  void SetHeight(float height);

  std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
};

}  // namespace engine::physics
