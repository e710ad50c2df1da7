#pragma once
// A body moved by the 3D simulation (dynamic), or by code (kinematic), with the colliders of its
// object as its shape. Its pose lives in the object's Transform: the world writes it there after
// every step, and a pose set there by code moves the body at the next step (a dynamic body jumps
// there keeping its velocity; a kinematic one travels there within the step, pushing what is in
// its way, and wakes the bodies it touches).
//
// Drag: each step of dt seconds the velocity becomes v / (1 + drag·dt), and likewise the angular
// velocity with the angular drag. Bullet damps as v·(1 − b)^dt; the world sets
// b = 1 − (1 + drag·dt)^(−1/dt) for the fixed step, which makes the two agree.
//
// Sleep: a dynamic body whose speed stays below kSleepLinearSpeed and whose spin stays below
// kSleepAngularSpeed for longer than kDeactivationSeconds falls asleep, together with every body
// it touches (they sleep as one island, once all of them are slow). A short time with low
// thresholds lets dice rest as soon as they look still without freezing one on an edge.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::physics {

class Body;

enum class CollisionDetection {
  Discrete,    // contacts at the poses of each step
  Continuous,  // a small fast body is swept along its path so it cannot pass through thin walls
};

class Rigidbody : public Component {
 public:
  static constexpr float kSleepLinearSpeed = 0.02f;    // m/s
  static constexpr float kSleepAngularSpeed = 0.03f;   // rad/s
  static constexpr float kDeactivationSeconds = 0.05f; // of game time below both speeds

  float Mass() const { return mass_; }
  void SetMass(float kilograms);  // at least 1e-6
  float Drag() const { return drag_; }
  void SetDrag(float drag);  // per second, >= 0
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);  // per second, >= 0

  bool IsKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);
  CollisionDetection GetCollisionDetection() const { return collisionDetection_; }
  void SetCollisionDetection(CollisionDetection mode);

  Vec3 Velocity() const;  // m/s
  void SetVelocity(Vec3 velocity);
  Vec3 AngularVelocity() const;  // rad/s about the world axes
  void SetAngularVelocity(Vec3 angularVelocity);

  bool IsSleeping() const;
  void WakeUp();

  // Puts the object at a world pose; a kinematic body jumps there instead of travelling.
  void Teleport(Vec3 position, Quat rotation);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Body;

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool kinematic_ = false;
  CollisionDetection collisionDetection_ = CollisionDetection::Discrete;
  // Kept here while the object has no Bullet body (before the first step, while disabled).
  Vec3 velocity_{0};
  Vec3 angularVelocity_{0};
  bool teleport_ = false;
  Body* body_ = nullptr;
};

}  // namespace engine::physics
