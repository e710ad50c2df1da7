#pragma once
// A body moved by the 2D simulation (dynamic) or by code (kinematic), with the 2D colliders of
// its object as its shape. It lives in the plane z of its object: the world writes x, y and the
// rotation about z back to the Transform after each step, and a pose set there by code moves the
// body at the next step (it jumps there; a dynamic body keeps its velocity).
//
// Drag: each step of dt seconds the velocity becomes v / (1 + drag·dt) (Box2D's own damping),
// the angular velocity likewise with the angular drag. A body sleeps once it has moved slower
// than 0.01 units/s and turned slower than 2°/s for half a second (Box2D's settings).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::physics2d {

class Body2D;

class Rigidbody2D : public Component {
 public:
  float Mass() const { return mass_; }
  void SetMass(float mass);  // at least 1e-6
  // Multiplies the world's gravity for this body; 0 lets it float.
  float GravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  float Drag() const { return drag_; }
  void SetDrag(float drag);  // per second, >= 0
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);  // per second, >= 0

  bool IsKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);

  Vec2 Velocity() const;  // units/s
  void SetVelocity(Vec2 velocity);
  float AngularVelocity() const;  // degrees/s, counter-clockwise seen from −z
  void SetAngularVelocity(float degreesPerSecond);

  bool IsSleeping() const;
  void WakeUp();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Body2D;
  friend class PhysicsWorld2D;

  float mass_ = 1.0f;
  float gravityScale_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool kinematic_ = false;
  // Kept here while the body is not in the world.
  Vec2 velocity_{0};
  float angularVelocity_ = 0;
  Body2D* body_ = nullptr;
};

}  // namespace engine::physics2d
