/*
 * Connects a collider component to the body of its object. Setters store the value first and
 * forward it only while body_ is set; a collider outside the world needs no more, as its next
 * fixture is built from the stored values.
 */
#include "engine/physics2d/Collider2D.h"

#include "engine/core/Scene.h"
#include "engine/physics2d/Body2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine::physics2d {

void Collider2D::SetMaterial(const PhysicsMaterial2D& material) {
  material_ = material;
  if (body_) body_->ApplyMaterial(*this);
}

void Collider2D::SetOffset(Vec2 offset) {
  offset_ = offset;
  ShapeChanged();
}

Rigidbody2D* Collider2D::AttachedRigidbody() const { return body_ ? body_->GetRigidbody() : nullptr; }

void Collider2D::ShapeChanged() {
  if (body_) body_->RemakeFixture(*this);
}

void Collider2D::OnEnable() { GetScene().System<PhysicsWorld2D>().AddCollider(*this); }

void Collider2D::OnDisable() {
  if (auto* world = GetScene().FindSystem<PhysicsWorld2D>()) world->RemoveCollider(*this);
}

}  // namespace engine::physics2d
