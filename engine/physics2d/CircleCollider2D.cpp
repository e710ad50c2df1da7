/*
 * Makes a Box2D circle from radius and offset: radius 0.5 and offset (1, 1) at scale (2, 4) give
 * radius 2 centred at (2, 4).
 */
#include "engine/physics2d/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_circle_shape.h>

namespace engine::physics2d {

void CircleCollider2D::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

std::unique_ptr<b2Shape> CircleCollider2D::MakeShape(Vec2 scale) const {
  auto circle = std::make_unique<b2CircleShape>();
  circle->m_radius = std::fabs(radius_) * std::max(scale.x, scale.y);
  Vec2 center = Offset() * scale;
  circle->m_p.Set(center.x, center.y);
  return circle;
}

}  // namespace engine::physics2d
