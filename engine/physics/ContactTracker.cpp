/*
 * Compares the collider pairs in Bullet's manifolds after a step with those of the step before,
 * and reports the new ones. Update splits each manifold into parts, one per pair, and looks each
 * pair's key up in touching_. Keys gathered in next_ become touching_ for the following step. The
 * buffers are members that are cleared, not freed, so their capacity carries over.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/physics/Body.h"
#include "engine/physics/BulletMath.h"

namespace engine::physics {
namespace {

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
  // The smaller serial goes in the upper half, so the order of the two does not matter: 3 and 7
  // give 3 * 2^32 + 7 either way.
  return (std::uint64_t{std::min(a, b)} << 32) | std::max(a, b);
}

}  // namespace

ContactTracker::ContactTracker() {
  for (auto* keys : {&touching_, &next_, &begunKeys_}) keys->reserve(kPairsReserved);
  begun_.reserve(kPairsReserved);
  begunFirst_.reserve(kPairsReserved);
  begunContacts_.reserve(kPairsReserved * MANIFOLD_CACHE_SIZE);
  // A manifold's points belong to at most as many pairs of colliders as it has points.
  parts_.resize(MANIFOLD_CACHE_SIZE);
  for (Part& part : parts_) part.contacts.reserve(MANIFOLD_CACHE_SIZE);
}

// The parts keep their buffers from step to step, so that a steady contact allocates nothing.
void ContactTracker::SplitByColliders(const btPersistentManifold& manifold) {
  const Body& bodyA = Body::Of(*manifold.getBody0());
  const Body& bodyB = Body::Of(*manifold.getBody1());
  partCount_ = 0;
  for (int i = 0; i < manifold.getNumContacts(); ++i) {
    const btManifoldPoint& point = manifold.getContactPoint(i);
    Collider* a = bodyA.ColliderAt(point.m_index0);
    Collider* b = bodyB.ColliderAt(point.m_index1);
    // A body without colliders has none to name.
    if (!a || !b) continue;
    auto end = parts_.begin() + static_cast<std::ptrdiff_t>(partCount_);
    // Only the first partCount_ entries belong to this manifold; those behind them are leftovers
    // kept for their buffers.
    auto part = std::find_if(parts_.begin(), end, [&](const Part& p) { return p.a == a && p.b == b; });
    if (part == end) {
      if (partCount_ == parts_.size()) parts_.emplace_back();
      part = parts_.begin() + static_cast<std::ptrdiff_t>(partCount_++);
      part->a = a;
      part->b = b;
      part->touching = false;
      part->contacts.clear();
    }
    // Bullet also pushes on points still a little apart when they close within the step.
    part->touching |= point.getDistance() <= ContactTracker::kTouchDistance || point.getAppliedImpulse() > 0;
    // The contact is placed halfway between the points on the two surfaces. The normal on B points
    // towards A, as Begin promises.
    Vec3 middle = FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * btScalar(0.5));
    part->contacts.push_back({middle, FromBullet(point.m_normalWorldOnB), point.getDistance()});
  }
}

bool ContactTracker::BegunThisStep(std::uint64_t key) const {
  return std::find(begunKeys_.begin(), begunKeys_.end(), key) != begunKeys_.end();
}

const std::vector<ContactTracker::Begin>& ContactTracker::Update(btDispatcher& dispatcher) {
  next_.clear();
  begun_.clear();
  begunKeys_.clear();
  begunContacts_.clear();
  begunFirst_.clear();
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
    const Body& bodyA = Body::Of(*manifold.getBody0());
    const Body& bodyB = Body::Of(*manifold.getBody1());
    SplitByColliders(manifold);
    for (std::size_t p = 0; p < partCount_; ++p) {
      Part& part = parts_[p];
      std::uint64_t key = PairKey(part.a->serial_, part.b->serial_);
      bool was = std::binary_search(touching_.begin(), touching_.end(), key);
      // A new pair must really touch to count, but a known one stays as long as it has a point
      // here. The looser rule for known pairs keeps a small bounce of the gap around
      // kTouchDistance from beginning the contact again.
      if (!was && !part.touching) continue;
      next_.push_back(key);
      // The same pair can turn up in more than one manifold, and is reported for the first that
      // qualifies.
      if (was || BegunThisStep(key)) continue;
      begunKeys_.push_back(key);
      // A start index is stored instead of a span, since later inserts may move the buffer.
      begunFirst_.push_back(begunContacts_.size());
      begunContacts_.insert(begunContacts_.end(), part.contacts.begin(), part.contacts.end());
      begun_.push_back({part.a, part.b, bodyA.ImpactVelocity(), bodyB.ImpactVelocity(), {}});
    }
  }
  // The points are all in place now: the buffer no longer moves.
  for (std::size_t i = 0; i < begun_.size(); ++i) {
    // Each run ends where the next starts, the last at the end of the buffer: starts 0 and 4 with
    // 7 points give runs of 4 and 3.
    const std::size_t end = i + 1 < begun_.size() ? begunFirst_[i + 1] : begunContacts_.size();
    begun_[i].contacts = std::span<const ContactPoint>(begunContacts_).subspan(begunFirst_[i], end - begunFirst_[i]);
  }
  // The binary search in the next step needs sorted keys.
  std::sort(next_.begin(), next_.end());
  next_.erase(std::unique(next_.begin(), next_.end()), next_.end());
  // Swapping keeps both buffers' capacity; the old keys are cleared at the next call.
  touching_.swap(next_);
  return begun_;
}

}  // namespace engine::physics
