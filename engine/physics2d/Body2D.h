#pragma once
// The Box2D body of one scene object (module-internal): dynamic or kinematic while the object
// has a Rigidbody2D, static otherwise, with a fixture for each of its 2D colliders that is on.
// The PhysicsWorld2D owns it.
#include <cstdint>
#include <utility>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

namespace engine::physics2d {

class Collider2D;
class Rigidbody2D;

class Body2D {
 public:
  Body2D(b2World& world, SceneObject& object);
  ~Body2D();
  Body2D(const Body2D&) = delete;
  Body2D& operator=(const Body2D&) = delete;

  // Box2D hands out user data through non-const accessors only.
  static Body2D& Of(const b2Body& body) {
    return *reinterpret_cast<Body2D*>(const_cast<b2Body&>(body).GetUserData().pointer);
  }
  static Collider2D& ColliderOf(const b2Fixture& fixture) {
    return *reinterpret_cast<Collider2D*>(const_cast<b2Fixture&>(fixture).GetUserData().pointer);
  }
  // The order in which the fixture's collider first came into the world.
  static std::uint32_t SerialOf(const b2Fixture& fixture);

  SceneObject& GetObject() const { return object_; }
  Rigidbody2D* GetRigidbody() const { return rigidbody_; }
  void SetRigidbody(Rigidbody2D* rigidbody);  // null makes it static
  bool Empty() const { return !rigidbody_ && fixtures_.empty(); }

  void AddCollider(Collider2D& collider);
  void RemoveCollider(Collider2D& collider);
  void RemakeFixture(Collider2D& collider);
  void ApplyMaterial(Collider2D& collider);

  int Layer() const { return layer_; }
  // Called before each step and ray cast: takes a changed layer, scale or pose from the object.
  void Pull();
  // Notes whether it is awake before a step.
  void BeginStep() { awakeAtStart_ = body_->IsAwake(); }
  // Writes the pose of a dynamic body that moved back to its Transform.
  void PushPose();
  void Refilter();

  void ApplyType();
  void ApplyMass();
  void ApplyMotion();
  Vec2 Velocity() const;
  void SetVelocity(Vec2 velocity);
  float AngularVelocity() const;  // degrees/s
  void SetAngularVelocity(float degreesPerSecond);
  bool IsSleeping() const { return !body_->IsAwake(); }
  void WakeUp() { body_->SetAwake(true); }

 private:
  b2Fixture* MakeFixture(Collider2D& collider);
  void RemakeFixtures();

  b2World& world_;
  SceneObject& object_;
  b2Body* body_ = nullptr;
  Rigidbody2D* rigidbody_ = nullptr;
  std::vector<std::pair<Collider2D*, b2Fixture*>> fixtures_;
  Vec2 scale_{1};
  Vec2 lastPosition_{0};
  float lastAngle_ = 0;  // radians
  bool awakeAtStart_ = false;
  int layer_ = 0;
};

}  // namespace engine::physics2d
