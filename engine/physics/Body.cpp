/*
 * Keeps one Bullet body and one Transform in agreement. Construction builds the shape first, since
 * the mass properties and the start pose depend on it, then adds the body to the world and links
 * the Rigidbody and colliders back to it; destruction undoes this. PullPose carries poses set by
 * code into Bullet, BeginStep must run before a step and PushPose after it. PullPose and PushPose
 * share lastPosition_ and lastRotation_, which tell a pose set by code from one the simulation
 * wrote.
 */
#include "engine/physics/Body.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"

namespace engine::physics {
namespace {

// Bullet's damping b that scales a velocity by 1 / (1 + drag·dt) over one fixed step.
btScalar BulletDamping(float drag) {
  // Bullet multiplies a velocity by (1 - b)^dt each step, and this b makes that factor 1 / (1 +
  // drag·dt). With dt 0.02 and drag 1, b is about 0.63 and the factor 1 / 1.02, about 0.98.
  const double dt = Time::kFixedDeltaTime;
  return static_cast<btScalar>(1.0 - std::pow(1.0 + drag * dt, -1.0 / dt));
}

// Radius of the largest sphere about the centre that fits in the shape's box.
btScalar InnerRadius(const btCollisionShape& shape) {
  btVector3 min, max;
  shape.getAabb(btTransform::getIdentity(), min, max);
  btVector3 half = (max - min) * btScalar(0.5);
  // A box of 1 x 2 x 4 gives 0.5, half its thinnest side.
  return std::min({half.x(), half.y(), half.z()});
}

}  // namespace

Body::Body(btDiscreteDynamicsWorld& world, SceneObject& object, Rigidbody* rigidbody, std::vector<Collider*> colliders)
    : world_(world), object_(object), rigidbody_(rigidbody), colliders_(std::move(colliders)) {
  Transform& transform = object_.GetTransform();
  // The signed scale is kept for ScaleChanged to compare with, while the shape is built from its
  // absolute value.
  scale_ = transform.LossyScale();
  BuildShape(glm::abs(scale_));
  lastPosition_ = transform.Position();
  lastRotation_ = transform.Rotation();
  layer_ = object_.Layer();

  const bool moving = rigidbody_ != nullptr;
  const bool kinematic = moving && rigidbody_->IsKinematic();
  const bool dynamic = moving && !kinematic;
  // Static and kinematic bodies have no mass in Bullet: nothing pushes them.
  btScalar mass = dynamic ? rigidbody_->Mass() : 0;
  btVector3 inertia(0, 0, 0);
  if (dynamic) shape_->calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape_, inertia);
  // BuildShape has set offset_ by now. It moves the body's origin, which Bullet takes as the
  // centre of mass, to the centre of a single collider.
  info.m_startWorldTransform = ObjectPose() * offset_;
  body_ = std::make_unique<btRigidBody>(info);
  // Body::Of casts this pointer back, so it has to be set before contacts are read.
  body_->setUserPointer(this);
  body_->setSleepingThresholds(Rigidbody::kSleepLinearSpeed, Rigidbody::kSleepAngularSpeed);
  if (kinematic) {
    // Bullet flags a body of zero mass as static. The flag is swapped before addRigidBody, because
    // the world puts only non-static bodies on its list of moving ones.
    body_->setCollisionFlags((body_->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                             btCollisionObject::CF_KINEMATIC_OBJECT);
  }
  ApplyMaterial();
  ApplyDamping();
  ApplyCollisionDetection();
  world_.addRigidBody(body_.get());
  if (dynamic) {
    body_->setLinearVelocity(ToBullet(rigidbody_->velocity_));
    body_->setAngularVelocity(ToBullet(rigidbody_->angularVelocity_));
  }
  if (rigidbody_) rigidbody_->body_ = this;
  for (Collider* collider : colliders_) collider->body_ = this;
}

Body::~Body() {
  // Pointers that already lead to another Body are left alone. The velocities go back to the
  // Rigidbody, from which the constructor reads them, so a rebuilt body keeps its motion.
  if (rigidbody_ && rigidbody_->body_ == this) {
    if (IsDynamic()) {
      rigidbody_->velocity_ = Velocity();
      rigidbody_->angularVelocity_ = AngularVelocity();
    }
    rigidbody_->body_ = nullptr;
  }
  for (Collider* collider : colliders_)
    if (collider->body_ == this) collider->body_ = nullptr;
  // The world holds a raw pointer, so the body leaves it before the members are destroyed.
  world_.removeRigidBody(body_.get());
}

// Fills shapes_ and points shape_ at the last one. Without colliders the body gets an empty shape
// that touches nothing. A compound's children follow the order of colliders_, which ColliderAt
// relies on to turn a child index into a collider.
void Body::BuildShape(Vec3 scale) {
  if (colliders_.empty()) {
    shapes_.push_back(std::make_unique<btEmptyShape>());
  } else if (colliders_.size() == 1) {
    shapes_.push_back(colliders_[0]->MakeShape(scale));
    // A lone shape needs no compound: the body itself is shifted instead. A centre of (0, 1, 0) at
    // scale 2 gives an offset of (0, 2, 0).
    offset_.setOrigin(ToBullet(colliders_[0]->Center() * scale));
  } else {
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(colliders_.size()));
    for (Collider* collider : colliders_) {
      shapes_.push_back(collider->MakeShape(scale));
      // Here the centres go into the child transforms, and offset_ stays the identity.
      compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBullet(collider->Center() * scale)),
                              shapes_.back().get());
    }
    shapes_.push_back(std::move(compound));
  }
  shape_ = shapes_.back().get();
}

Collider* Body::ColliderAt(int part) const {
  if (colliders_.empty()) return nullptr;
  // A single shape reports -1, which lands here and gives the only collider.
  if (part < 0 || part >= static_cast<int>(colliders_.size())) return colliders_.front();
  return colliders_[part];
}

bool Body::ScaleChanged() const { return object_.GetTransform().LossyScale() != scale_; }

bool Body::RefreshLayer() {
  if (object_.Layer() == layer_) return false;
  layer_ = object_.Layer();
  return true;
}

btTransform Body::ObjectPose() const {
  const Transform& transform = object_.GetTransform();
  return ToBullet(transform.Position(), transform.Rotation());
}

Aabb Body::WorldAabb() const {
  Aabb box;
  shape_->getAabb(body_->getWorldTransform(), box.min, box.max);
  return box;
}

std::optional<Aabb> Body::PullPose() {
  const Transform& transform = object_.GetTransform();
  Vec3 position = transform.Position();
  Quat rotation = transform.Rotation();
  // Reads and clears the request in one go, so it counts once. It forces the update even when the
  // pose is unchanged.
  bool teleport = rigidbody_ && std::exchange(rigidbody_->teleport_, false);
  if (position == lastPosition_ && rotation == lastRotation_ && !teleport) return std::nullopt;
  lastPosition_ = position;
  lastRotation_ = rotation;

  // The old box has to be taken before the body moves; the result is the box around both the old
  // and the new one.
  Aabb swept = WorldAabb();
  btTransform pose = ToBullet(position, rotation) * offset_;
  body_->setWorldTransform(pose);
  // A kinematic body keeps its previous pose as the start of this step's travel, from which
  // Bullet derives the velocity it pushes with; everything else simply jumps.
  if (!body_->isKinematicObject() || teleport) body_->setInterpolationWorldTransform(pose);
  // Without this a sleeping body would stay at rest in its new place, even in mid-air.
  if (!body_->isStaticObject()) body_->activate(true);
  // Refreshes the broadphase at once, so that a query made before the next step finds the body
  // where it now is.
  world_.updateSingleAabb(body_.get());
  Aabb now = WorldAabb();
  swept.min.setMin(now.min);
  swept.max.setMax(now.max);
  return swept;
}

void Body::BeginStep() {
  // Both values are lost once the step runs: the solver changes the velocity, and the body may
  // fall asleep.
  awakeAtStart_ = body_->isActive();
  startVelocity_ = Velocity();
}

void Body::PushPose() {
  // A body that fell asleep during this step still moved in it, so its last pose is written too.
  // Only one asleep before and after is skipped.
  if (!IsDynamic() || (!awakeAtStart_ && !body_->isActive())) return;
  // Undoes the body pose = object pose * offset_ used in the constructor and PullPose.
  btTransform pose = body_->getWorldTransform() * offset_.inverse();
  Transform& transform = object_.GetTransform();
  transform.SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
  // Kept as the Transform reads back, so that only a change by code counts as one.
  lastPosition_ = transform.Position();
  lastRotation_ = transform.Rotation();
}

void Body::ApplyMaterial() {
  // Bullet keeps one friction and one restitution per body, so the first collider's material
  // stands for all the parts.
  if (colliders_.empty()) return;
  const PhysicsMaterial& material = colliders_.front()->Material();
  body_->setFriction(material.friction);
  body_->setRestitution(material.bounciness);
}

void Body::ApplyMass() {
  if (!IsDynamic()) return;
  btVector3 inertia(0, 0, 0);
  // Inertia grows with mass, so both change together; the world-space tensor is then refreshed
  // from the new local one.
  shape_->calculateLocalInertia(rigidbody_->Mass(), inertia);
  body_->setMassProps(rigidbody_->Mass(), inertia);
  body_->updateInertiaTensor();
}

void Body::ApplyDamping() {
  if (!IsDynamic()) return;
  body_->setDamping(BulletDamping(rigidbody_->Drag()), BulletDamping(rigidbody_->AngularDrag()));
}

void Body::ApplyCollisionDetection() {
  bool continuous = IsDynamic() && rigidbody_->GetCollisionDetection() == CollisionDetection::Continuous;
  // A radius of 0 switches the continuous test off. Otherwise Bullet sweeps a sphere of this
  // radius whenever the body travels further than that in one step.
  btScalar radius = continuous ? InnerRadius(*shape_) : btScalar(0);
  body_->setCcdMotionThreshold(radius);
  body_->setCcdSweptSphereRadius(radius);
}

Vec3 Body::Velocity() const { return FromBullet(body_->getLinearVelocity()); }

void Body::SetVelocity(Vec3 velocity) {
  if (!IsDynamic()) return;
  body_->setLinearVelocity(ToBullet(velocity));
  // Bullet does not move a sleeping body, whatever its velocity, so it is woken.
  body_->activate(true);
}

Vec3 Body::AngularVelocity() const { return FromBullet(body_->getAngularVelocity()); }

void Body::SetAngularVelocity(Vec3 angularVelocity) {
  if (!IsDynamic()) return;
  body_->setAngularVelocity(ToBullet(angularVelocity));
  body_->activate(true);
}

}  // namespace engine::physics
