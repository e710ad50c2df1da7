/*
 * Keeps one Box2D body in step with a scene object in both directions. Pull carries layer, scale
 * and pose from the object to Box2D, and PushPose carries the simulated pose back to the
 * Transform. Both update the last seen pose, so that the simulation's own writes are not taken for
 * moves by code. Adding, removing or remaking fixtures ends in ApplyMass, because Box2D then
 * recomputes the mass from the fixtures. The body and its fixtures' user data hold raw pointers
 * back to this object and the colliders.
 */
#include "engine/physics2d/Body2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine::physics2d {
namespace {

// The object's rotation about z, in radians.
float ZAngle(Quat rotation) {
  // The angle comes from where the rotation takes the x axis, seen in the x, y plane: a quarter
  // turn gives (0, 1), so atan2(1, 0) = π/2. Results lie within −π to π.
  Vec3 x = rotation * kVecRight;
  return std::atan2(x.y, x.x);
}

Vec2 PlaneScale(const Transform& transform) { return Vec2(transform.LossyScale()); }

}  // namespace

std::uint32_t Body2D::SerialOf(const b2Fixture& fixture) { return ColliderOf(fixture).serial_; }

// The object's current state is recorded as already seen, so the first Pull moves nothing unless
// code changes it in between. The body starts static until SetRigidbody gives it another type.
Body2D::Body2D(b2World& world, SceneObject& object) : world_(world), object_(object) {
  const Transform& transform = object_.GetTransform();
  lastPosition_ = Vec2(transform.Position());
  lastAngle_ = ZAngle(transform.Rotation());
  scale_ = PlaneScale(transform);
  layer_ = object_.Layer();
  b2BodyDef definition;
  definition.type = b2_staticBody;
  definition.position.Set(lastPosition_.x, lastPosition_.y);
  definition.angle = lastAngle_;
  definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = world_.CreateBody(&definition);
}

Body2D::~Body2D() {
  // Must come before DestroyBody, because it reads the velocities back from the body.
  SetRigidbody(nullptr);
  // DestroyBody frees the fixtures too, so the colliders only need to forget this body.
  for (auto& [collider, fixture] : fixtures_) collider->body_ = nullptr;
  world_.DestroyBody(body_);
}

void Body2D::SetRigidbody(Rigidbody2D* rigidbody) {
  // The leaving rigidbody takes its velocities along. This has to precede ApplyType, since Box2D
  // zeroes the velocities of a body turned static.
  if (rigidbody_) {
    rigidbody_->velocity_ = Velocity();
    rigidbody_->angularVelocity_ = AngularVelocity();
    rigidbody_->body_ = nullptr;
  }
  rigidbody_ = rigidbody;
  ApplyType();
  if (!rigidbody_) return;
  rigidbody_->body_ = this;
  // Set after ApplyType, because Box2D ignores velocities given to a static body.
  SetVelocity(rigidbody_->velocity_);
  SetAngularVelocity(rigidbody_->angularVelocity_);
}

b2Fixture* Body2D::MakeFixture(Collider2D& collider) {
  std::unique_ptr<b2Shape> shape = collider.MakeShape(glm::abs(scale_));
  b2FixtureDef definition;
  definition.shape = shape.get();
  definition.density = 1;  // ApplyMass scales the mass to the body's
  definition.friction = collider.Material().friction;
  definition.restitution = collider.Material().bounciness;
  definition.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
  // CreateFixture clones the shape, so the local one may be freed on return.
  return body_->CreateFixture(&definition);
}

void Body2D::AddCollider(Collider2D& collider) {
  fixtures_.emplace_back(&collider, MakeFixture(collider));
  collider.body_ = this;
  ApplyMass();
}

// Leaves the body alive even when this was its last collider; the world's DropIfEmpty decides
// about that. A collider not found here changes nothing.
void Body2D::RemoveCollider(Collider2D& collider) {
  auto it = std::find_if(fixtures_.begin(), fixtures_.end(), [&](const auto& entry) { return entry.first == &collider; });
  if (it == fixtures_.end()) return;
  body_->DestroyFixture(it->second);
  fixtures_.erase(it);
  collider.body_ = nullptr;
  ApplyMass();
}

void Body2D::RemakeFixture(Collider2D& collider) {
  for (auto& [owner, fixture] : fixtures_)
    if (owner == &collider) {
      body_->DestroyFixture(fixture);
      // The new fixture takes the old one's slot through the reference, so the pairing with its
      // collider stays intact.
      fixture = MakeFixture(collider);
    }
  ApplyMass();
}

void Body2D::RemakeFixtures() {
  for (auto& [collider, fixture] : fixtures_) {
    body_->DestroyFixture(fixture);
    fixture = MakeFixture(*collider);
  }
  ApplyMass();
}

void Body2D::ApplyMaterial(Collider2D& collider) {
  for (auto& [owner, fixture] : fixtures_)
    if (owner == &collider) {
      fixture->SetFriction(collider.Material().friction);
      fixture->SetRestitution(collider.Material().bounciness);
    }
  // Contacts mix their materials when they form; mix again for those already there.
  for (b2ContactEdge* edge = body_->GetContactList(); edge; edge = edge->next) {
    edge->contact->ResetFriction();
    edge->contact->ResetRestitution();
  }
}

void Body2D::Pull() {
  const Transform& transform = object_.GetTransform();
  if (object_.Layer() != layer_) {
    layer_ = object_.Layer();
    Refilter();
  }
  // Fixtures have the scale baked into their shapes, so a new scale means building all of them
  // again.
  if (Vec2 scale = PlaneScale(transform); scale != scale_) {
    scale_ = scale;
    RemakeFixtures();
  }
  Vec2 position(transform.Position());
  float angle = ZAngle(transform.Rotation());
  // Exact comparison works because PushPose stores the values as the Transform returns them. Layer
  // and scale are handled above, so they take effect even when the pose is unchanged.
  if (position == lastPosition_ && angle == lastAngle_) return;
  lastPosition_ = position;
  lastAngle_ = angle;
  // What rested against it at its old place has to find its own way now.
  for (b2ContactEdge* edge = body_->GetContactList(); edge; edge = edge->next) edge->other->SetAwake(true);
  body_->SetTransform(b2Vec2(position.x, position.y), angle);
  if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
}

void Body2D::PushPose() {
  // A body that fell asleep during the step may still have moved in it, hence the flag from
  // BeginStep. One asleep before and after is skipped, as are static and kinematic bodies.
  if (body_->GetType() != b2_dynamicBody || (!awakeAtStart_ && !body_->IsAwake())) return;
  Transform& transform = object_.GetTransform();
  const b2Vec2& position = body_->GetPosition();
  // The object keeps its own z, but its rotation is replaced by a pure turn about z.
  transform.SetPosition({position.x, position.y, transform.Position().z});
  transform.SetRotation(glm::angleAxis(body_->GetAngle(), kVecForward));
  // Kept as the Transform reads back, so that only a change by code counts as one.
  lastPosition_ = Vec2(transform.Position());
  lastAngle_ = ZAngle(transform.Rotation());
}

void Body2D::Refilter() {
  for (auto& [collider, fixture] : fixtures_) fixture->Refilter();
}

// Picks static without a rigidbody, otherwise kinematic or dynamic, so a dynamic body has a
// rigidbody by the time ApplyMass reads it.
void Body2D::ApplyType() {
  b2BodyType type = !rigidbody_ ? b2_staticBody : rigidbody_->IsKinematic() ? b2_kinematicBody : b2_dynamicBody;
  if (body_->GetType() != type) body_->SetType(type);
  ApplyMass();
  ApplyMotion();
}

void Body2D::ApplyMass() {
  if (body_->GetType() != b2_dynamicBody) return;
  // Starts again from the fixtures at density 1. A 2 by 3 box centred on the body has mass 6 and
  // inertia 6.5; for a rigidbody of mass 12 both double, to 12 and 13. Without fixtures the
  // inertia is 0 and torques do not turn the body.
  body_->ResetMassData();
  b2MassData mass;
  body_->GetMassData(&mass);
  // The fixtures have density 1: scaling it scales the inertia alike.
  mass.I = mass.mass > 0 ? mass.I * rigidbody_->Mass() / mass.mass : 0;
  mass.mass = rigidbody_->Mass();
  body_->SetMassData(&mass);

}

void Body2D::ApplyMotion() {
  if (!rigidbody_) return;
  body_->SetGravityScale(rigidbody_->GravityScale());
  body_->SetLinearDamping(rigidbody_->Drag());
  body_->SetAngularDamping(rigidbody_->AngularDrag());
  // A sleeping body would not respond to the new gravity or damping until something else woke it.
  if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
}

Vec2 Body2D::Velocity() const {
  const b2Vec2& v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Body2D::SetVelocity(Vec2 velocity) {
  body_->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
  // Box2D wakes a body by itself only for a non-zero velocity; this wakes it for zero as well.
  if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
}

float Body2D::AngularVelocity() const { return glm::degrees(body_->GetAngularVelocity()); }

// Takes degrees and hands Box2D radians, the reverse of AngularVelocity: 180 becomes π.
void Body2D::SetAngularVelocity(float degreesPerSecond) {
  body_->SetAngularVelocity(glm::radians(degreesPerSecond));
  if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
}

}  // namespace engine::physics2d
