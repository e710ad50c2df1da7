#pragma once
// The 2D world of a scene, over Box2D: `scene.System<engine::physics2d::PhysicsWorld2D>()`.
//
// Gravity is 9.81 units/s² down (−y). The world steps once per fixed step of the frame (0.02 s of
// game time, so a time scale of 0 freezes it), after the components' FixedUpdate: poses and
// layers set by code on the objects are taken first, then Box2D steps (8 velocity and 3 position
// iterations), then the poses of the dynamic bodies that moved are written to their Transforms.
// The same scene and frame times give the same poses.
//
// Layers: two colliders collide only when the world's collision matrix lets their objects'
// layers collide (all pairs do until told otherwise); a ray cast sees only the layers of its mask.
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneSystem.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics2d/RaycastHit2D.h"

class b2World;

namespace engine {
class SceneObject;
}

namespace engine::physics2d {

using physics::kAllLayers;
using physics::LayerMask;

class Body2D;
class Collider2D;
class Rigidbody2D;

class PhysicsWorld2D : public SceneSystem {
 public:
  static constexpr float kGravity = 9.81f;  // units/s², along −y
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;
  static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

  explicit PhysicsWorld2D(Scene& scene);
  ~PhysicsWorld2D() override;

  void FixedStep(float seconds) override;

  // The first collider on the ray from `origin` along `direction`, within `distance`, whose layer
  // is in the mask. A collider containing the origin is hit first, at distance 0 (when several do,
  // the one that came into the world first); a zero direction asks only for that.
  std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float distance = kUnlimited,
                                      LayerMask layerMask = kAllLayers);

  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  bool LayersCollide(int layerA, int layerB) const { return !GetIgnoreLayerCollision(layerA, layerB); }

  // Called by the 2D components.
  void AddCollider(Collider2D& collider);
  void RemoveCollider(Collider2D& collider);
  void AddRigidbody(Rigidbody2D& rigidbody);
  void RemoveRigidbody(Rigidbody2D& rigidbody);

 private:
  class LayerFilter;

  Body2D& BodyOf(SceneObject& object);
  void DropIfEmpty(Body2D* body);
  void Sync();
  std::optional<RaycastHit2D> HitContaining(Vec2 origin, Vec2 direction, LayerMask layerMask);
  float FarthestReach(Vec2 origin) const;

  std::unique_ptr<LayerFilter> filter_;
  std::unique_ptr<b2World> world_;
  std::vector<std::unique_ptr<Body2D>> bodies_;  // in the order they were made
  std::array<LayerMask, physics::kLayerCount> collidesWith_;
  std::uint32_t nextSerial_ = 0;
};

}  // namespace engine::physics2d
