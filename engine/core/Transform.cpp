/*
 * Derives world poses from local ones through the parent chain and keeps the sibling lists in
 * order. World matrix, rotation and scale are cached in each transform beside the value of a
 * change counter shared by the whole thread, so a change to one transform makes the cached values
 * of the others stale too. A second counter follows changes of parent and sibling order.
 * Reparenting informs the scene, relinks, optionally restores the world pose, and last refreshes
 * the active state.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/HierarchyChanges.h"

namespace engine {
namespace {
thread_local std::uint64_t gHierarchyChanges = 0;
}  // namespace

// Translation * rotation * scale: a point is scaled first, then rotated, then moved. With scale 2
// and position (5, 0, 0), unrotated, the point (1, 0, 0) lands at (7, 0, 0).
Mat4 Transform::LocalMatrix() const {
  Mat4 m = glm::translate(Mat4(1.0f), localPosition_);
  m = m * glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

Mat4 Transform::LocalToWorldMatrix() const {
  // The parent answers from its own cache, so siblings read after one change share a single
  // recomputation of their ancestors.
  if (world_.matrixAt != changes_) {
    world_.matrix = parent_ ? parent_->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
    world_.matrixAt = changes_;
  }
  return world_.matrix;
}

Mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

Vec3 Transform::TransformPoint(Vec3 local) const { return Vec3(LocalToWorldMatrix() * Vec4(local, 1.0f)); }

Vec3 Transform::InverseTransformPoint(Vec3 world) const { return Vec3(WorldToLocalMatrix() * Vec4(world, 1.0f)); }

Vec3 Transform::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vec3 world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Quat Transform::Rotation() const {
  if (world_.rotationAt != changes_) {
    world_.rotation = parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
    world_.rotationAt = changes_;
  }
  return world_.rotation;
}

void Transform::SetRotation(Quat world) {
  // World rotation is parent * local, so the parent's inverse must stand on the left; quaternion
  // products do not commute.
  SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * world : world);
}

void Transform::SetPositionAndRotation(Vec3 position, Quat rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Vec3 Transform::LossyScale() const {
  if (world_.scaleAt != changes_) {
    world_.scale = parent_ ? parent_->LossyScale() * localScale_ : localScale_;
    world_.scaleAt = changes_;
  }
  return world_.scale;
}

void Transform::Detach() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  // World values cached under the old parent must not be reused.
  ++changes_;
  ++gHierarchyChanges;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && (parent == this || parent->IsChildOf(*this))) return;  // would make a cycle
  // Read before relinking; afterwards these would be computed under the new parent.
  Vec3 position = Position();
  Quat rotation = Rotation();
  Vec3 scale = LossyScale();
  // Runs while parent_ still names the old parent, so the scene can see both ends of the move.
  owner_.GetScene().BeforeReparent(owner_, parent ? &parent->GetObject() : nullptr);
  Detach();
  parent_ = parent;
  ++changes_;
  ++gHierarchyChanges;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(position);
    SetRotation(rotation);
    // Divides the parent's scale out per axis: world scale 6 under a parent scale of 2 becomes
    // local 3. An axis where the parent has 0 takes the world value undivided.
    Vec3 parentScale = parent_ ? parent_->LossyScale() : Vec3(1.0f);
    SetLocalScale(Vec3(parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                       parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                       parentScale.z != 0 ? scale.z / parentScale.z : scale.z));
  }
  // Comes last because it may run component hooks, which then see the finished links and pose.
  owner_.RefreshActiveInHierarchy();
}

std::uint64_t HierarchyChanges() { return gHierarchyChanges; }

void Transform::SetAsFirstSibling() {
  ++gHierarchyChanges;
  if (!parent_) {
    owner_.GetScene().MoveRoot(owner_, true);
    return;
  }
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  siblings.insert(siblings.begin(), this);
}

void Transform::SetAsLastSibling() {
  ++gHierarchyChanges;
  if (!parent_) {
    owner_.GetScene().MoveRoot(owner_, false);
    return;
  }
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  siblings.push_back(this);
}

std::size_t Transform::SiblingIndex() const {
  // Roots have no sibling list in a parent; the scene holds their order.
  if (!parent_) return owner_.GetScene().RootIndex(owner_);
  auto& siblings = parent_->children_;
  return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// The walk starts at this transform itself, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

}  // namespace engine
