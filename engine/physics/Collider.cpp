/*
 * Passes a collider's changes on to the simulation. A new material goes straight to the live body,
 * while a new centre, new dimensions or enabling marks the object as changed in the PhysicsWorld.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics {

void Collider::SetMaterial(const PhysicsMaterial& material) {
  material_ = material;
  if (body_) body_->ApplyMaterial();
}

void Collider::SetCenter(Vec3 center) {
  center_ = center;
  ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
  Rigidbody* body = GetComponent<Rigidbody>();
  return body && body->IsActiveAndEnabled() ? body : nullptr;
}

void Collider::ShapeChanged() {
  // A disabled collider needs no mark, as OnEnable makes one later.
  if (IsActiveAndEnabled()) GetScene().System<PhysicsWorld>().MarkChanged(GetObject());
}

void Collider::OnEnable() { GetScene().System<PhysicsWorld>().MarkChanged(GetObject()); }

void Collider::OnDisable() {
  // Without a physics world there is nothing to detach from.
  if (auto* world = GetScene().FindSystem<PhysicsWorld>()) world->Detach(GetObject());
}

}  // namespace engine::physics
