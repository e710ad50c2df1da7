/*
 * Makes a Box2D box from size and offset: size (2, −1) at scale 3 gives half extents 3 and 1.5,
 * the sign being dropped.
 */
#include "engine/physics2d/BoxCollider2D.h"

#include <box2d/b2_polygon_shape.h>

namespace engine::physics2d {

void BoxCollider2D::SetSize(Vec2 size) {
  size_ = size;
  ShapeChanged();
}

std::unique_ptr<b2Shape> BoxCollider2D::MakeShape(Vec2 scale) const {
  auto box = std::make_unique<b2PolygonShape>();
  Vec2 half = glm::abs(size_) * scale * 0.5f;
  Vec2 center = Offset() * scale;
  box->SetAsBox(half.x, half.y, b2Vec2(center.x, center.y), 0);
  return box;
}

}  // namespace engine::physics2d
