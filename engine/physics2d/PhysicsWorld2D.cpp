/*
 * Runs a Box2D world for a scene and answers ray casts in it. Components register here; each
 * object gets one Body2D, shared by its rigidbody and colliders and dropped once it has neither.
 * Steps and ray casts both begin with Sync, so changes made by code count in either. Layer rules
 * live in a symmetric matrix that the contact filter reads, while ray casts go by their mask
 * instead.
 */
#include "engine/physics2d/PhysicsWorld2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/SceneObject.h"
#include "engine/physics2d/Body2D.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine::physics2d {
namespace {

// Whether a ray or query may see the fixture.
bool Visible(const b2Fixture& fixture, LayerMask mask) {
  const Body2D& body = Body2D::Of(*fixture.GetBody());
  return (physics::LayerBit(body.Layer()) & mask) != 0 && body.GetObject().IsAlive();
}

// The collider containing a point that came into the world first.
class PointQuery : public b2QueryCallback {
 public:
  PointQuery(b2Vec2 point, LayerMask mask) : point_(point), mask_(mask) {}
  bool ReportFixture(b2Fixture* fixture) override {
    // The tree query only matches bounding boxes, so TestPoint checks the real shape. Among
    // several, the lowest serial wins, whatever order Box2D reports them in.
    if (Visible(*fixture, mask_) && fixture->TestPoint(point_) && (!found || Body2D::SerialOf(*fixture) < Body2D::SerialOf(*found)))
      found = fixture;
    // Goes on searching, since a later fixture may have a lower serial.
    return true;
  }
  b2Fixture* found = nullptr;

 private:
  b2Vec2 point_;
  LayerMask mask_;
};

// The nearest collider along a ray.
class RayQuery : public b2RayCastCallback {
 public:
  explicit RayQuery(LayerMask mask) : mask_(mask) {}
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    // −1 tells Box2D to ignore this fixture and go on with the ray unshortened.
    if (!Visible(*fixture, mask_)) return -1;
    if (!found || fraction < this->fraction || (fraction == this->fraction && Body2D::SerialOf(*fixture) < Body2D::SerialOf(*found))) {
      found = fixture;
      this->point = point;
      this->normal = normal;
      this->fraction = fraction;
    }
    // Cuts the ray at this hit, so farther fixtures drop out while one at the same fraction can
    // still be reported and settled by serial.
    return fraction;
  }
  b2Fixture* found = nullptr;
  b2Vec2 point;
  b2Vec2 normal;
  float fraction = 1;

 private:
  LayerMask mask_;
};

RaycastHit2D HitOn(const b2Fixture& fixture, Vec2 point, Vec2 normal, float distance) {
  Collider2D& collider = Body2D::ColliderOf(fixture);
  Body2D& body = Body2D::Of(*fixture.GetBody());
  return {&collider, &body.GetObject(), body.GetRigidbody(), point, normal, distance};
}

}  // namespace

// Asks Box2D's default filter first, then the layer matrix. Layers come from Body2D's copy, which
// changes only in Pull, together with a refilter.
class PhysicsWorld2D::LayerFilter : public b2ContactFilter {
 public:
  explicit LayerFilter(const PhysicsWorld2D& world) : world_(world) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    return b2ContactFilter::ShouldCollide(a, b) &&
           world_.LayersCollide(Body2D::Of(*a->GetBody()).Layer(), Body2D::Of(*b->GetBody()).Layer());
  }

 private:
  const PhysicsWorld2D& world_;
};

// filter_ is declared before world_, so it outlives the world that holds a raw pointer to it. All
// layers collide at the start.
PhysicsWorld2D::PhysicsWorld2D(Scene& scene)
    : SceneSystem(scene),
      filter_(std::make_unique<LayerFilter>(*this)),
      world_(std::make_unique<b2World>(b2Vec2(0, -kGravity))) {
  collidesWith_.fill(kAllLayers);
  world_->SetContactFilter(filter_.get());
}

// Bodies go while the world still exists, because each one's destructor calls DestroyBody on it.
PhysicsWorld2D::~PhysicsWorld2D() { bodies_.clear(); }

// Finds the object's body by linear search or makes it, so the result does not depend on whether
// the rigidbody or a collider registers first.
Body2D& PhysicsWorld2D::BodyOf(SceneObject& object) {
  for (auto& body : bodies_)
    if (&body->GetObject() == &object) return *body;
  bodies_.push_back(std::make_unique<Body2D>(*world_, object));
  return *bodies_.back();
}

// May destroy the body, so callers must not use the pointer afterwards.
void PhysicsWorld2D::DropIfEmpty(Body2D* body) {
  if (body && body->Empty()) std::erase_if(bodies_, [body](const auto& owned) { return owned.get() == body; });
}

void PhysicsWorld2D::AddCollider(Collider2D& collider) {
  // Zero means no serial yet. A collider switched off and on keeps its first number, and with it
  // its rank in ties.
  if (collider.serial_ == 0) collider.serial_ = ++nextSerial_;
  BodyOf(collider.GetObject()).AddCollider(collider);
}

void PhysicsWorld2D::RemoveCollider(Collider2D& collider) {
  // Copied first, because Body2D::RemoveCollider clears collider.body_ and DropIfEmpty still needs
  // the pointer.
  Body2D* body = collider.body_;
  if (!body) return;
  body->RemoveCollider(collider);
  DropIfEmpty(body);
}

void PhysicsWorld2D::AddRigidbody(Rigidbody2D& rigidbody) { BodyOf(rigidbody.GetObject()).SetRigidbody(&rigidbody); }

void PhysicsWorld2D::RemoveRigidbody(Rigidbody2D& rigidbody) {
  Body2D* body = rigidbody.body_;
  if (!body) return;
  // Colliders that remain stay in the world on the body, now static.
  body->SetRigidbody(nullptr);
  DropIfEmpty(body);
}

void PhysicsWorld2D::Sync() {
  for (auto& body : bodies_) body->Pull();
}

void PhysicsWorld2D::FixedStep(float seconds) {
  Sync();
  // Comes after Sync, which can wake bodies, and before Step, which can put them to sleep;
  // PushPose relies on the state in between.
  for (auto& body : bodies_) body->BeginStep();
  world_->Step(seconds, kVelocityIterations, kPositionIterations);
  for (auto& body : bodies_) body->PushPose();
}

std::optional<RaycastHit2D> PhysicsWorld2D::HitContaining(Vec2 origin, Vec2 direction, LayerMask layerMask) {
  b2Vec2 point(origin.x, origin.y);
  PointQuery query(point, layerMask);
  b2AABB box;
  // A small margin gives the tree query a box with some area; the exact test is left to TestPoint.
  box.lowerBound = point - b2Vec2(b2_linearSlop, b2_linearSlop);
  box.upperBound = point + b2Vec2(b2_linearSlop, b2_linearSlop);
  world_->QueryAABB(&query, box);
  if (!query.found) return std::nullopt;
  // There is no surface crossing here, so the normal faces back along the ray: direction (0, −2)
  // gives (0, 1). A zero direction gives a zero normal, as it cannot be normalized.
  Vec2 against = glm::length(direction) > 0 ? -glm::normalize(direction) : Vec2(0);
  return HitOn(*query.found, origin, against, 0);
}

// Uses bounding box corners, which lie at least as far out as the shapes inside. Layers are not
// considered, and a world without fixtures gives 0.
float PhysicsWorld2D::FarthestReach(Vec2 origin) const {
  float reach = 0;
  for (const b2Body* body = world_->GetBodyList(); body; body = body->GetNext())
    for (const b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
      const b2AABB& box = fixture->GetAABB(0);
      for (b2Vec2 corner : {box.lowerBound, box.upperBound, b2Vec2(box.lowerBound.x, box.upperBound.y),
                            b2Vec2(box.upperBound.x, box.lowerBound.y)})
        reach = std::max(reach, glm::length(Vec2(corner.x, corner.y) - origin));
    }
  return reach;
}

std::optional<RaycastHit2D> PhysicsWorld2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask layerMask) {
  // Written this way round so that NaN is turned away along with negative distances.
  if (!(distance >= 0)) return std::nullopt;
  Sync();
  // Needs its own test, because Box2D's ray cast does not report a shape the ray starts inside.
  if (auto inside = HitContaining(origin, direction, layerMask)) return inside;
  if (glm::length(direction) == 0) return std::nullopt;
  // "Unlimited" reaches just past the farthest collider, which keeps the fraction precise.
  float length = std::min(distance, FarthestReach(origin) + 1);
  // A distance of 0 ends here, after the test for a collider around the origin.
  if (length <= 0) return std::nullopt;
  Vec2 end = origin + glm::normalize(direction) * length;
  RayQuery query(layerMask);
  world_->RayCast(&query, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
  if (!query.found) return std::nullopt;
  // The fraction is of the shortened ray: with the farthest corner 12 away and no limit, length is
  // 13, and a fraction of 0.5 means a distance of 6.5.
  return HitOn(*query.found, {query.point.x, query.point.y}, {query.normal.x, query.normal.y},
               query.fraction * length);
}

// Changes both entries of the pair, so that a lookup in either order agrees: ignoring 1 and 3
// clears 3 in entry 1 and 1 in entry 3.
void PhysicsWorld2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  int a = physics::LayerIndex(layerA);
  int b = physics::LayerIndex(layerB);
  if (ignore) {
    collidesWith_[a] &= ~physics::LayerBit(b);
    collidesWith_[b] &= ~physics::LayerBit(a);
  } else {
    collidesWith_[a] |= physics::LayerBit(b);
    collidesWith_[b] |= physics::LayerBit(a);
  }
  // Box2D filters a pair when its contact forms, so existing contacts must be marked for filtering
  // again.
  for (auto& body : bodies_) body->Refilter();
}

bool PhysicsWorld2D::GetIgnoreLayerCollision(int layerA, int layerB) const {
  return (collidesWith_[physics::LayerIndex(layerA)] & physics::LayerBit(layerB)) == 0;
}

}  // namespace engine::physics2d
