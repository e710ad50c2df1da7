#pragma once
// Position, rotation and scale of a scene object relative to its parent, and the hierarchy.
// Euler angles follow the convention of Math.h (degrees, Ry * Rx * Rz).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& GetObject() const { return owner_; }

  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { Assign(localPosition_, p); }
  Quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q) { Assign(localRotation_, glm::normalize(q)); }
  Vec3 LocalEulerAngles() const { return QuatToEuler(localRotation_); }
  void SetLocalEulerAngles(Vec3 degrees) { Assign(localRotation_, EulerToQuat(degrees)); }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { Assign(localScale_, s); }

  // Grows whenever any Transform of this thread changes its pose, scale or parent, so that a
  // reader of world poses (the physics world before a ray) can tell that nothing moved.
  static std::uint64_t Changes() { return changes_; }

  Vec3 Position() const;
  void SetPosition(Vec3 world);
  Quat Rotation() const;
  void SetRotation(Quat world);
  Vec3 EulerAngles() const { return QuatToEuler(Rotation()); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(EulerToQuat(degrees)); }
  // Product of the scales up the hierarchy (exact without rotated non-uniform parents).
  Vec3 LossyScale() const;
  void SetPositionAndRotation(Vec3 position, Quat rotation);

  Vec3 Right() const { return Rotation() * kVecRight; }
  Vec3 Up() const { return Rotation() * kVecUp; }
  Vec3 Forward() const { return Rotation() * kVecForward; }

  Mat4 LocalMatrix() const;
  Mat4 LocalToWorldMatrix() const;
  Mat4 WorldToLocalMatrix() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return glm::inverse(Rotation()) * world; }
  void Translate(Vec3 offset) { SetPosition(Position() + offset); }

  Transform* Parent() const { return parent_; }
  // Re-parents; with worldPositionStays the world pose is kept, otherwise the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  std::size_t ChildCount() const { return children_.size(); }
  Transform* GetChild(std::size_t index) const { return children_.at(index); }
  const std::vector<Transform*>& Children() const { return children_; }
  void SetAsFirstSibling();
  void SetAsLastSibling();
  std::size_t SiblingIndex() const;
  bool IsChildOf(const Transform& ancestor) const;
  Transform& Root();

 private:
  friend class Scene;
  void Detach();
  template <class T>
  void Assign(T& field, const T& value) {
    if (field == value) return;
    field = value;
    ++changes_;
  }

  static inline thread_local std::uint64_t changes_ = 0;
  static constexpr std::uint64_t kNotComputed = ~std::uint64_t{0};

  // World values as last computed, valid while changes_ still has the value noted beside them:
  // readers of poses that did not move (the physics before each step and ray) recompute nothing.
  // Computed the same way as without the cache, so the values are the same bit for bit.
  struct WorldCache {
    Mat4 matrix{1.0f};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
    std::uint64_t matrixAt = kNotComputed;
    std::uint64_t rotationAt = kNotComputed;
    std::uint64_t scaleAt = kNotComputed;
  };
  mutable WorldCache world_;

  SceneObject& owner_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine
