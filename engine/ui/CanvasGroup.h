#pragma once
// A group control over an object and its descendants: opacity multiplies down the tree, and a
// descendant is interactable, or catches touches, only if every group above it allows it.
#include "engine/core/Component.h"

namespace engine::ui {

// The effect of every group above an object (and on it).
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

class CanvasGroup final : public Component {
 public:
  float alpha = 1;            // 0..1
  bool interactable = true;
  bool blocksRaycasts = true;  // false: touches pass through to what lies below
  bool ignoreParentGroups = false;

  // What the enabled groups on `object` make of the state of the groups above it.
  static GroupState Below(GroupState above, const SceneObject& object);
  // Combines the enabled groups on `object` and its ancestors.
  static GroupState Resolve(const SceneObject& object);
};

}  // namespace engine::ui
