#pragma once
// A 2D circle collider. A non-uniform scale scales the radius by its larger component.
#include "engine/physics2d/Collider2D.h"

namespace engine::physics2d {

class CircleCollider2D : public Collider2D {
 public:
  float Radius() const { return radius_; }  // before scaling
  void SetRadius(float radius);

  std::unique_ptr<b2Shape> MakeShape(Vec2 scale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine::physics2d
