#pragma once
// Base of the 3D colliders. A collider on an object with a Rigidbody is part of that body (all the
// colliders of the object make its shape); without one it is static and follows its Transform,
// moved only by code. Disabling the component, or deactivating the object, takes it out of the
// world. The Transform's scale scales the shape and the centre.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsMaterial.h"

class btCollisionShape;

namespace engine::physics {

class Body;
class Rigidbody;

class Collider : public Component {
 public:
  const PhysicsMaterial& Material() const { return material_; }
  void SetMaterial(const PhysicsMaterial& material);
  // Offset of the shape's centre in the object's local frame, before scaling.
  Vec3 Center() const { return center_; }
  void SetCenter(Vec3 center);

  // The body this collider belongs to, null for a static collider.
  Rigidbody* AttachedRigidbody() const;

  // The Bullet shape at the object's absolute scale, centred on the origin.
  virtual std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Derived setters call this when the shape's dimensions change.
  void ShapeChanged();

 private:
  friend class Body;
  friend class ContactTracker;
  friend class PhysicsWorld;

  PhysicsMaterial material_;
  Vec3 center_{0};
  Body* body_ = nullptr;
  std::uint32_t serial_ = 0;  // identity in the world's contact bookkeeping
};

}  // namespace engine::physics
