#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SlabContact.h"

namespace engine::physics {
namespace {

// Lets the broadphase pair two bodies only when the collision matrix lets their layers collide.
class LayerFilter : public btOverlapFilterCallback {
 public:
  explicit LayerFilter(const std::array<LayerMask, kLayerCount>& collidesWith) : collidesWith_(collidesWith) {}

  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) || !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
      return false;
    int layerA = Body::Of(*static_cast<btCollisionObject*>(a->m_clientObject)).Layer();
    int layerB = Body::Of(*static_cast<btCollisionObject*>(b->m_clientObject)).Layer();
    return (collidesWith_[LayerIndex(layerA)] & LayerBit(layerB)) != 0;
  }

 private:
  const std::array<LayerMask, kLayerCount>& collidesWith_;
};

struct RayHit {
  const btCollisionObject* object;
  int part;
  btScalar fraction;
  btVector3 normal;
};

// Collects the hits of a ray on layers of a mask, the nearest or all of them, into a buffer kept
// from ray to ray.
class RayCollector : public btCollisionWorld::RayResultCallback {
 public:
  RayCollector(LayerMask mask, bool all, std::vector<RayHit>& hits) : mask_(mask), all_(all), hits_(hits) {
    hits_.clear();
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!RayResultCallback::needsCollision(proxy)) return false;
    const Body& body = Body::Of(*static_cast<btCollisionObject*>(proxy->m_clientObject));
    // An object destroyed this frame keeps its body until the end of the frame; rays skip it.
    return (LayerBit(body.Layer()) & mask_) != 0 && body.GetObject().IsAlive();
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    btVector3 normal = normalInWorldSpace
                           ? result.m_hitNormalLocal
                           : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    RayHit hit{result.m_collisionObject, part, result.m_hitFraction, normal.normalized()};
    m_collisionObject = result.m_collisionObject;
    if (all_) {
      hits_.push_back(hit);
      return m_closestHitFraction;
    }
    hits_.assign(1, hit);
    m_closestHitFraction = result.m_hitFraction;
    return result.m_hitFraction;
  }

 private:
  LayerMask mask_;
  bool all_;
  std::vector<RayHit>& hits_;
};

// What Bullet's rayTest does, over this world's bodies instead of the whole broadphase tree: a
// ray's mask usually names a layer or two of a few bodies, and the short rays of the dice ran
// through every box of the scene. The same bodies are tested against the same boxes (each
// body's broadphase box, inside the tree's padded one), so the hits are the same.
void TestRay(const std::vector<std::unique_ptr<Body>>& bodies, LayerMask mask, const btVector3& from,
             const btVector3& to, btCollisionWorld::RayResultCallback& callback) {
  btTransform fromPose = btTransform::getIdentity();
  fromPose.setOrigin(from);
  btTransform toPose = btTransform::getIdentity();
  toPose.setOrigin(to);
  const btVector3 direction = (to - from).normalized();
  btVector3 inverse;
  unsigned int signs[3];
  for (int i = 0; i < 3; ++i) {
    inverse[i] = direction[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[i];
    signs[i] = inverse[i] < btScalar(0);
  }
  const btScalar length = direction.dot(to - from);
  for (const auto& body : bodies) {
    if (!(LayerBit(body->Layer()) & mask)) continue;
    btRigidBody& object = body->Bullet();
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy || !callback.needsCollision(proxy)) continue;
    const btVector3 bounds[2] = {proxy->m_aabbMin, proxy->m_aabbMax};
    btScalar enter = 0;
    if (!btRayAabb2(from, inverse, signs, bounds, enter, 0, length)) continue;
    btCollisionWorld::rayTestSingle(fromPose, toPose, &object, object.getCollisionShape(), object.getWorldTransform(),
                                    callback);
  }
}

// Wakes every body whose box overlaps the one tested.
class Waker : public btBroadphaseAabbCallback {
 public:
  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!object->isStaticOrKinematicObject()) object->activate();
    return true;
  }
};

bool TakesPart(const Component* component) { return component && component->IsActiveAndEnabled(); }

}  // namespace

struct PhysicsWorld::Bullet {
  explicit Bullet(const std::array<LayerMask, kLayerCount>& collidesWith, int solverIterations) : filter(collidesWith) {
    world.setGravity(btVector3(0, -kGravity, 0));
    world.getSolverInfo().m_numIterations = solverIterations;
    world.getSolverInfo().m_splitImpulse = 1;
    // Sleeping and static bodies keep their boxes; the world updates a box when it moves a body.
    world.setForceUpdateAllAabbs(false);
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    RegisterSlabContact(dispatcher);
  }

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  LayerFilter filter;
  std::vector<RayHit> rayHits;
};

PhysicsWorld::PhysicsWorld(Scene& scene) : SceneSystem(scene) {
  collidesWith_.fill(kAllLayers);
  // Bullet keeps the time to fall asleep in one process-wide variable; every world sets the same.
  gDeactivationTime = Rigidbody::kDeactivationSeconds;
  bullet_ = std::make_unique<Bullet>(collidesWith_, solverIterations_);
  // Room from the start, so that the first contacts of a throw allocate nothing either.
  collision_.contacts.reserve(MANIFOLD_CACHE_SIZE);
  receivers_.reserve(kReceiversReserved);
}

PhysicsWorld::~PhysicsWorld() {
  bodies_.clear();
  bullet_.reset();
}

void PhysicsWorld::MarkChanged(SceneObject& object) {
  anyChanged_ = true;
  for (Record& record : records_)
    if (record.object.Get() == &object) {
      record.changed = true;
      return;
    }
  records_.push_back({&object});
}

void PhysicsWorld::Detach(SceneObject& object) {
  RemoveBodies(object);
  if (object.IsAlive()) MarkChanged(object);
}

void PhysicsWorld::RemoveBodies(const SceneObject& object) {
  std::erase_if(bodies_, [&](const std::unique_ptr<Body>& body) { return &body->GetObject() == &object; });
}

void PhysicsWorld::Rebuild(SceneObject& object) {
  RemoveBodies(object);
  if (!object.IsAlive() || !object.ActiveInHierarchy()) return;
  std::vector<Collider*> colliders;
  for (Collider* collider : object.GetComponents<Collider>())
    if (TakesPart(collider)) {
      if (collider->serial_ == 0) collider->serial_ = ++nextSerial_;
      colliders.push_back(collider);
    }
  auto* rigidbody = object.GetComponent<Rigidbody>();
  if (TakesPart(rigidbody)) {
    bodies_.push_back(std::make_unique<Body>(bullet_->world, object, rigidbody, std::move(colliders)));
    return;
  }
  for (Collider* collider : colliders)
    bodies_.push_back(std::make_unique<Body>(bullet_->world, object, nullptr, std::vector<Collider*>{collider}));
}

void PhysicsWorld::Readd(Body& body) {
  bullet_->world.removeRigidBody(&body.Bullet());
  bullet_->world.addRigidBody(&body.Bullet());
  if (body.IsDynamic()) body.Bullet().activate(true);
}

void PhysicsWorld::WakeInside(const Aabb& box) {
  Waker waker;
  bullet_->broadphase.aabbTest(box.min, box.max, waker);
}

void PhysicsWorld::RebuildChanged() {
  if (!anyChanged_) return;
  anyChanged_ = false;
  std::erase_if(records_, [](const Record& record) { return !record.object; });
  for (Record& record : records_)
    if (std::exchange(record.changed, false)) Rebuild(*record.object);
}

void PhysicsWorld::SyncForQuery() {
  if (anyChanged_ || Transform::Changes() != syncedChanges_ || SceneObject::LayerChanges() != syncedLayers_) Sync();
}

void PhysicsWorld::Sync() {
  RebuildChanged();
  for (auto& body : bodies_)
    if (body->ScaleChanged()) MarkChanged(body->GetObject());
  RebuildChanged();
  for (auto& body : bodies_) {
    if (body->RefreshLayer()) Readd(*body);
    if (auto swept = body->PullPose()) WakeInside(*swept);
  }
  syncedChanges_ = Transform::Changes();
  syncedLayers_ = SceneObject::LayerChanges();
}

void PhysicsWorld::FixedStep(float seconds) {
  Sync();
  for (auto& body : bodies_) body->BeginStep();
  bullet_->world.stepSimulation(seconds, 0);
  for (auto& body : bodies_) body->PushPose();
  // The poses just written are the bodies' own: a ray before anything else moves needs no sync.
  syncedChanges_ = Transform::Changes();
  Deliver(contacts_.Update(bullet_->dispatcher));
}

void PhysicsWorld::Tell(Collider& receiver, Collider& other, Vec3 relativeVelocity) {
  SceneObject& object = receiver.GetObject();
  if (!receiver.IsAlive() || !object.ActiveInHierarchy()) return;
  collision_.collider = &other;
  collision_.object = &other.GetObject();
  collision_.rigidbody = other.AttachedRigidbody();
  collision_.relativeVelocity = relativeVelocity;
  // A handler may destroy or add components: the ones there now are told, those still alive.
  receivers_.clear();
  for (const auto& component : object.Components()) receivers_.emplace_back(component.get());
  for (const Ref<Component>& component : receivers_)
    if (component) component->OnCollisionEnter(collision_);
}

void PhysicsWorld::Deliver(const std::vector<ContactTracker::Begin>& begun) {
  for (const ContactTracker::Begin& begin : begun) {
    collision_.contacts.assign(begin.contacts.begin(), begin.contacts.end());
    Tell(*begin.a, *begin.b, begin.velocityA - begin.velocityB);
    collision_.contacts.assign(begin.contacts.begin(), begin.contacts.end());
    for (ContactPoint& contact : collision_.contacts) contact.normal = -contact.normal;
    Tell(*begin.b, *begin.a, begin.velocityB - begin.velocityA);
  }
}

const std::vector<RaycastHit>& PhysicsWorld::Cast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask layerMask,
                                                  bool all) {
  hits_.clear();
  float length = std::min(maxDistance, kMaxRayLength);
  if (glm::length(direction) == 0 || !(length > 0)) return hits_;
  SyncForQuery();
  Vec3 unit = glm::normalize(direction);
  btVector3 from = ToBullet(origin);
  btVector3 to = ToBullet(origin + unit * length);
  auto& found = bullet_->rayHits;
  RayCollector collector(layerMask, all, found);
  TestRay(bodies_, layerMask, from, to, collector);
  // stable_sort takes a buffer from the heap even for one hit: a nearest-hit ray has at most one.
  if (found.size() > 1)
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
  for (const RayHit& hit : found) {
    Body& body = Body::Of(*hit.object);
    Collider* collider = body.ColliderAt(hit.part);
    hits_.push_back({collider, &body.GetObject(), body.GetRigidbody(), FromBullet(from.lerp(to, hit.fraction)),
                     FromBullet(hit.normal), hit.fraction * length});
  }
  return hits_;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask layerMask) {
  const auto& hits = Cast(origin, direction, maxDistance, layerMask, false);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask layerMask) {
  return Cast(origin, direction, maxDistance, layerMask, true);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  int a = LayerIndex(layerA);
  int b = LayerIndex(layerB);
  if (ignore) {
    collidesWith_[a] &= ~LayerBit(b);
    collidesWith_[b] &= ~LayerBit(a);
  } else {
    collidesWith_[a] |= LayerBit(b);
    collidesWith_[b] |= LayerBit(a);
  }
  // The broadphase filters pairs when they form: form them again under the new matrix.
  for (auto& body : bodies_) Readd(*body);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
  return (collidesWith_[LayerIndex(layerA)] & LayerBit(layerB)) == 0;
}

int PhysicsWorld::SolverIterations() const { return solverIterations_; }

void PhysicsWorld::SetSolverIterations(int iterations) {
  solverIterations_ = std::max(1, iterations);
  bullet_->world.getSolverInfo().m_numIterations = solverIterations_;
}

void PhysicsWorld::Reset() {
  // With every body out, the broadphase and the solver can drop their history in place: the
  // collision configuration's pools (megabytes) are kept, and what follows is bit for bit what a
  // world built just now would do.
  bodies_.clear();
  bullet_->broadphase.resetPool(&bullet_->dispatcher);
  bullet_->solver.reset();
  contacts_.Clear();
  for (Record& record : records_) record.changed = true;
  anyChanged_ = true;
  Sync();
}

}  // namespace engine::physics
