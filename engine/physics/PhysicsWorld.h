#pragma once
// The 3D world of a scene, over Bullet: `scene.System<engine::physics::PhysicsWorld>()`.
//
// Gravity is 9.81 m/s² down (−y). The world steps once per fixed step of the frame (0.02 s of
// game time, so a time scale of 0 freezes it), after the components' FixedUpdate:
//   1 bodies are made or rebuilt for objects whose physics components or scale changed;
//   2 poses set by code on Transforms since the last write-back move the bodies (and wake what
//     they touch, see Rigidbody);
//   3 Bullet steps (sequential impulse solver, 10 iterations, split impulse);
//   4 the poses of the dynamic bodies that moved are written to their Transforms;
//   5 every pair of colliders that began touching is told, both ways, through
//     Component::OnCollisionEnter on each component of each of the two objects (disabled ones
//     too, so that they can enable themselves). A pair that stays in contact, awake or asleep,
//     is not told again; one that parts and meets again is.
//
// Layers: a pair of colliders collides only when the collision matrix lets their objects'
// layers collide (all pairs do until told otherwise; static and kinematic bodies never collide
// with each other). A ray cast sees a collider only when the bit of its object's layer is set in
// the mask. The names of the layers are in the context's LayerTable.
//
// Bodies belong to the world of the scene their object was built in; an object carried into
// another scene (DontDestroyOnLoad) leaves its physics behind.
//
// Determinism: the same scene built the same way, with the same poses, velocities and frame
// times, gives the same poses bit for bit (the build keeps floating-point contraction off).
// Bullet's caches (contact points kept between steps, the broadphase's pairs and tree) carry
// history from one throw into the next; Reset() drops them so that what follows is the same as
// in a scene built just now.
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneSystem.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class SceneObject;
}

namespace engine::physics {

class Body;
struct Aabb;

class PhysicsWorld : public SceneSystem {
 public:
  static constexpr float kGravity = 9.81f;  // m/s², along −y
  // Rays are cut at this length, so that "unlimited" stays precise.
  static constexpr float kMaxRayLength = 10000.0f;  // metres
  static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  void FixedStep(float seconds) override;

  // The nearest collider along the ray within maxDistance metres whose layer is in the mask.
  // Takes poses set by code first. A ray starting inside a collider does not hit that one.
  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance = kUnlimited,
                                    LayerMask layerMask = kAllLayers);
  // Every such collider, nearest first.
  std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = kUnlimited,
                                     LayerMask layerMask = kAllLayers);

  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  int SolverIterations() const;
  void SetSolverIterations(int iterations);

  // Forgets every contact, cache and pair: from now on the world behaves as one just built from
  // the scene's components, Transforms and velocities (sleeping bodies wake).
  void Reset();

  // Called by the physics components.
  void MarkChanged(SceneObject& object);
  void Detach(SceneObject& object);

 private:
  struct Bullet;
  static constexpr std::size_t kReceiversReserved = 16;  // components of an object told of a contact
  struct Record {
    Ref<SceneObject> object;
    bool changed = true;
  };

  void Sync();
  // Sync() only when a Transform or a physics component changed since the last one.
  void SyncForQuery();
  void RebuildChanged();
  void Rebuild(SceneObject& object);
  void RemoveBodies(const SceneObject& object);
  void Readd(Body& body);
  void WakeInside(const Aabb& box);
  void Deliver(const std::vector<ContactTracker::Begin>& begun);
  void Tell(Collider& receiver, Collider& other, Vec3 relativeVelocity);
  const std::vector<RaycastHit>& Cast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask layerMask, bool all);

  std::unique_ptr<Bullet> bullet_;
  std::vector<Record> records_;  // objects in the order they first took part
  std::vector<std::unique_ptr<Body>> bodies_;
  std::array<LayerMask, kLayerCount> collidesWith_;
  ContactTracker contacts_;
  // Reused from one notification to the next, so that contacts allocate nothing once warm.
  Collision collision_;
  std::vector<Ref<Component>> receivers_;
  std::vector<RaycastHit> hits_;  // of the last ray
  std::uint32_t nextSerial_ = 0;
  bool anyChanged_ = false;
  std::uint64_t syncedChanges_ = 0;  // Transform::Changes() when the bodies last took their poses
  std::uint64_t syncedLayers_ = 0;   // SceneObject::LayerChanges() when they last took their layers
  int solverIterations_ = 10;
};

}  // namespace engine::physics
