#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/physics/Body.h"
#include "engine/physics/BulletMath.h"

namespace engine::physics {
namespace {

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
  return (std::uint64_t{std::min(a, b)} << 32) | std::max(a, b);
}

// The points of one manifold that belong to one pair of colliders (compounds have several).
struct Part {
  Collider* a;
  Collider* b;
  bool touching = false;
  std::vector<ContactPoint> contacts;
};

std::vector<Part> SplitByColliders(const btPersistentManifold& manifold) {
  const Body& bodyA = Body::Of(*manifold.getBody0());
  const Body& bodyB = Body::Of(*manifold.getBody1());
  std::vector<Part> parts;
  for (int i = 0; i < manifold.getNumContacts(); ++i) {
    const btManifoldPoint& point = manifold.getContactPoint(i);
    Collider* a = bodyA.ColliderAt(point.m_index0);
    Collider* b = bodyB.ColliderAt(point.m_index1);
    if (!a || !b) continue;
    auto part = std::find_if(parts.begin(), parts.end(), [&](const Part& p) { return p.a == a && p.b == b; });
    if (part == parts.end()) part = parts.insert(parts.end(), Part{a, b, false, {}});
    // Bullet also pushes on points still a little apart when they close within the step.
    part->touching |= point.getDistance() <= ContactTracker::kTouchDistance || point.getAppliedImpulse() > 0;
    Vec3 middle = FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * btScalar(0.5));
    part->contacts.push_back({middle, FromBullet(point.m_normalWorldOnB), point.getDistance()});
  }
  return parts;
}

}  // namespace

std::vector<ContactTracker::Begin> ContactTracker::Update(btDispatcher& dispatcher) {
  std::unordered_set<std::uint64_t> touching;
  std::vector<Begin> begun;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
    const Body& bodyA = Body::Of(*manifold.getBody0());
    const Body& bodyB = Body::Of(*manifold.getBody1());
    for (Part& part : SplitByColliders(manifold)) {
      std::uint64_t key = PairKey(part.a->serial_, part.b->serial_);
      bool was = touching_.contains(key);
      if (!was && !part.touching) continue;
      if (!touching.insert(key).second || was) continue;
      begun.push_back({part.a, part.b, bodyA.ImpactVelocity(), bodyB.ImpactVelocity(), std::move(part.contacts)});
    }
  }
  touching_.swap(touching);
  return begun;
}

}  // namespace engine::physics
