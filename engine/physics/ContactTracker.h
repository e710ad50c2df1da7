#pragma once
// Finds, after each step, the pairs of colliders that began touching (module-internal). A pair
// begins when one of its contact points comes within kTouchDistance or the solver pushed on one
// (Bullet stops bodies closing a small gap within the step before they meet); it lasts while
// Bullet keeps any point for it (it drops points about 2 cm apart), so a pair resting together,
// awake or asleep, does not begin again.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

class btDispatcher;
class btPersistentManifold;

namespace engine::physics {

class ContactTracker {
 public:
  static constexpr float kTouchDistance = 0.005f;  // metres
  // Pairs in touch that fit before a buffer grows: a table of dice, its walls and holder.
  static constexpr std::size_t kPairsReserved = 64;

  // The buffers start with room for a busy table, so that even the first steps of a throw
  // allocate nothing.
  ContactTracker();

  // Valid until the end of the frame (components are destroyed there), alive or not.
  struct Begin {
    Collider* a;
    Collider* b;
    Vec3 velocityA{0};
    Vec3 velocityB{0};
    std::span<const ContactPoint> contacts;  // normals from b towards a; valid as the Begin is
  };

  // The pairs that began touching in the step just taken, in Bullet's manifold order; valid
  // until the next call. Steps in which nothing begins allocate nothing.
  const std::vector<Begin>& Update(btDispatcher& dispatcher);
  void Clear() { touching_.clear(); }

 private:
  // The points of one manifold that belong to one pair of colliders (compounds have several).
  struct Part {
    Collider* a;
    Collider* b;
    bool touching;
    std::vector<ContactPoint> contacts;
  };

  void SplitByColliders(const btPersistentManifold& manifold);
  bool BegunThisStep(std::uint64_t key) const;

  std::vector<std::uint64_t> touching_;  // pairs of collider serials, sorted
  std::vector<std::uint64_t> next_;      // this step's, being gathered
  std::vector<Part> parts_;              // of the manifold at hand; the first partCount_ count
  std::size_t partCount_ = 0;
  std::vector<Begin> begun_;
  std::vector<std::uint64_t> begunKeys_;
  std::vector<ContactPoint> begunContacts_;  // the points of every Begin, one after the other
  std::vector<std::size_t> begunFirst_;      // where each Begin's points start in it
};

}  // namespace engine::physics
