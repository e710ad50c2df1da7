#pragma once
// Base of the 2D colliders. A collider belongs to the body of its object: the Rigidbody2D's
// when the object has one, else a static body that follows the object's Transform (x, y and the
// rotation about z), moved only by code. Switching the component off, or deactivating the
// object, takes the collider out of the world: nothing touches it and no ray hits it until it is
// switched on again. The Transform's x and y scale scale the shape and the offset.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics2d/PhysicsMaterial2D.h"

class b2Shape;

namespace engine::physics2d {

class Body2D;
class Rigidbody2D;

class Collider2D : public Component {
 public:
  const PhysicsMaterial2D& Material() const { return material_; }
  void SetMaterial(const PhysicsMaterial2D& material);
  // Of the shape's centre from the object's origin, in its local frame before scaling.
  Vec2 Offset() const { return offset_; }
  void SetOffset(Vec2 offset);

  // The body this collider belongs to, null for a static collider.
  Rigidbody2D* AttachedRigidbody() const;

  // The Box2D shape in the body's frame at the object's absolute scale.
  virtual std::unique_ptr<b2Shape> MakeShape(Vec2 scale) const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Derived setters call this when the shape's dimensions change.
  void ShapeChanged();

 private:
  friend class Body2D;
  friend class PhysicsWorld2D;

  PhysicsMaterial2D material_;
  Vec2 offset_{0};
  Body2D* body_ = nullptr;
  std::uint32_t serial_ = 0;  // order of first taking part, which decides ties between hits
};

}  // namespace engine::physics2d
