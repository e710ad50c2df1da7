#pragma once
// Finds, after each step, the pairs of colliders that began touching (module-internal). A pair
// begins when one of its contact points comes within kTouchDistance or the solver pushed on one
// (Bullet stops bodies closing a small gap within the step before they meet); it lasts while
// Bullet keeps any point for it (it drops points about 2 cm apart), so a pair resting together,
// awake or asleep, does not begin again.
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

class btDispatcher;

namespace engine::physics {

class ContactTracker {
 public:
  static constexpr float kTouchDistance = 0.005f;  // metres

  // Valid until the end of the frame (components are destroyed there), alive or not.
  struct Begin {
    Collider* a;
    Collider* b;
    Vec3 velocityA{0};
    Vec3 velocityB{0};
    std::vector<ContactPoint> contacts;  // normals from b towards a
  };

  // The pairs that began touching in the step just taken, in Bullet's manifold order.
  std::vector<Begin> Update(btDispatcher& dispatcher);
  void Clear() { touching_.clear(); }

 private:
  std::unordered_set<std::uint64_t> touching_;  // pairs of collider serials
};

}  // namespace engine::physics
