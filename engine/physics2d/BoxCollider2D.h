#pragma once
// A 2D box collider, aligned with its object.
#include "engine/physics2d/Collider2D.h"

namespace engine::physics2d {

class BoxCollider2D : public Collider2D {
 public:
  // Width and height in the object's local frame, before scaling.
  Vec2 Size() const { return size_; }
  void SetSize(Vec2 size);

  std::unique_ptr<b2Shape> MakeShape(Vec2 scale) const override;

 private:
  Vec2 size_{1, 1};
};

}  // namespace engine::physics2d
