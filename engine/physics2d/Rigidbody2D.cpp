/*
 * Holds the settings of a simulated body and forwards them to its Body2D while it has one. Setters
 * store first, because Body2D reads the values back through the getters. Enabling and disabling
 * join and leave the world, with the velocities carried across by SetRigidbody.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/physics2d/Body2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"

namespace engine::physics2d {

void Rigidbody2D::SetMass(float mass) {
  // Zero and negative masses become 1e-6, so the body gets a positive mass.
  mass_ = std::max(mass, 1e-6f);
  if (body_) body_->ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_) body_->ApplyMotion();
}

void Rigidbody2D::SetDrag(float drag) {
  drag_ = std::max(drag, 0.0f);
  if (body_) body_->ApplyMotion();
}

void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = std::max(drag, 0.0f);
  if (body_) body_->ApplyMotion();
}

void Rigidbody2D::SetKinematic(bool kinematic) {
  kinematic_ = kinematic;
  if (body_) body_->ApplyType();
}

// In the world the simulation changes the velocity, so velocity_ may be out of date and only
// counts without a body.
Vec2 Rigidbody2D::Velocity() const { return body_ ? body_->Velocity() : velocity_; }

void Rigidbody2D::SetVelocity(Vec2 velocity) {
  velocity_ = velocity;
  if (body_) body_->SetVelocity(velocity);
}

float Rigidbody2D::AngularVelocity() const { return body_ ? body_->AngularVelocity() : angularVelocity_; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (body_) body_->SetAngularVelocity(degreesPerSecond);
}

bool Rigidbody2D::IsSleeping() const { return body_ && body_->IsSleeping(); }

void Rigidbody2D::WakeUp() {
  if (body_) body_->WakeUp();
}

void Rigidbody2D::OnEnable() { GetScene().System<PhysicsWorld2D>().AddRigidbody(*this); }

void Rigidbody2D::OnDisable() {
  if (auto* world = GetScene().FindSystem<PhysicsWorld2D>()) world->RemoveRigidbody(*this);
}

}  // namespace engine::physics2d
