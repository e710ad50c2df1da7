#pragma once
// One Bullet rigid body of a scene object (module-internal): a Rigidbody with every collider of
// its object as its shape, or one static collider. It adds itself to the Bullet world and takes
// itself out again; the PhysicsWorld owns it.
#include <memory>
#include <optional>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

namespace engine::physics {

class Collider;
class Rigidbody;

struct Aabb {
  btVector3 min;
  btVector3 max;
};

class Body {
 public:
  Body(btDiscreteDynamicsWorld& world, SceneObject& object, Rigidbody* rigidbody, std::vector<Collider*> colliders);
  ~Body();
  Body(const Body&) = delete;
  Body& operator=(const Body&) = delete;

  static Body& Of(const btCollisionObject& object) { return *static_cast<Body*>(object.getUserPointer()); }

  SceneObject& GetObject() const { return object_; }
  Rigidbody* GetRigidbody() const { return rigidbody_; }
  // The collider of the part Bullet reports (a compound's child index; -1 for a single shape).
  Collider* ColliderAt(int part) const;
  btRigidBody& Bullet() { return *body_; }
  bool IsDynamic() const { return !body_->isStaticOrKinematicObject(); }

  int Layer() const { return layer_; }
  // True when the object's scale differs from the one the shape was made at.
  bool ScaleChanged() const;
  // True when the object's layer changed since the last call (or since the body was made).
  bool RefreshLayer();

  // Takes the Transform's pose when code changed it since the last write-back; returns the box
  // the body swept, so that the world can wake what lies there.
  std::optional<Aabb> PullPose();
  // Notes the velocity and the activity before a step.
  void BeginStep();
  // Writes the pose of a dynamic body that moved back to its Transform.
  void PushPose();
  // The velocity it met others with in the last step: a dynamic body's from before the step, a
  // kinematic body's during it.
  Vec3 ImpactVelocity() const { return IsDynamic() ? startVelocity_ : Velocity(); }

  void ApplyMaterial();
  void ApplyMass();
  void ApplyDamping();
  void ApplyCollisionDetection();

  Vec3 Velocity() const;
  void SetVelocity(Vec3 velocity);
  Vec3 AngularVelocity() const;
  void SetAngularVelocity(Vec3 angularVelocity);
  bool IsSleeping() const { return !body_->isActive(); }
  void WakeUp() { body_->activate(true); }

 private:
  void BuildShape(Vec3 scale);
  btTransform ObjectPose() const;
  Aabb WorldAabb() const;

  btDiscreteDynamicsWorld& world_;
  SceneObject& object_;
  Rigidbody* rigidbody_;
  std::vector<Collider*> colliders_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;  // the parts, then the compound if any
  btCollisionShape* shape_ = nullptr;
  btTransform offset_ = btTransform::getIdentity();  // the body's frame in the object's frame
  std::unique_ptr<btRigidBody> body_;
  Vec3 scale_{1};
  Vec3 lastPosition_{0};
  Quat lastRotation_{1, 0, 0, 0};
  Vec3 startVelocity_{0};
  bool awakeAtStart_ = false;
  int layer_ = 0;
};

}  // namespace engine::physics
