/*
 * Keeps a body's settings in fields and passes them on to the Bullet body while one exists. Mass,
 * damping and velocity reach it at once; switching kinematic or enabling only marks the object,
 * and the world rebuilds its body at the next sync.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::physics {

// Bullet takes mass 0 as static, so 0 or less becomes 1e-6.
void Rigidbody::SetMass(float kilograms) {
  mass_ = std::max(kilograms, 1e-6f);
  if (body_) body_->ApplyMass();
}

void Rigidbody::SetDrag(float drag) {
  drag_ = std::max(drag, 0.0f);
  if (body_) body_->ApplyDamping();
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = std::max(drag, 0.0f);
  if (body_) body_->ApplyDamping();
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  // While disabled nothing needs marking, since OnEnable marks the object anyway.
  if (IsActiveAndEnabled()) GetScene().System<PhysicsWorld>().MarkChanged(GetObject());
}

void Rigidbody::SetCollisionDetection(CollisionDetection mode) {
  collisionDetection_ = mode;
  if (body_) body_->ApplyCollisionDetection();
}

// The simulation changes the body's velocity, so the field answers only without a body.
Vec3 Rigidbody::Velocity() const { return body_ ? body_->Velocity() : velocity_; }

void Rigidbody::SetVelocity(Vec3 velocity) {
  velocity_ = velocity;
  if (body_) body_->SetVelocity(velocity);
}

Vec3 Rigidbody::AngularVelocity() const { return body_ ? body_->AngularVelocity() : angularVelocity_; }

void Rigidbody::SetAngularVelocity(Vec3 angularVelocity) {
  angularVelocity_ = angularVelocity;
  if (body_) body_->SetAngularVelocity(angularVelocity);
}

bool Rigidbody::IsSleeping() const { return body_ && body_->IsSleeping(); }

void Rigidbody::WakeUp() {
  if (body_) body_->WakeUp();
}

void Rigidbody::Teleport(Vec3 position, Quat rotation) {
  GetTransform().SetPositionAndRotation(position, rotation);
  teleport_ = true;
}

void Rigidbody::OnEnable() { GetScene().System<PhysicsWorld>().MarkChanged(GetObject()); }

void Rigidbody::OnDisable() {
  // Detach removes the body now; colliders still enabled come back as static bodies at the next
  // sync.
  if (auto* world = GetScene().FindSystem<PhysicsWorld>()) world->Detach(GetObject());
}

}  // namespace engine::physics
