/*
 * Folds the enabled groups on an object into the state from above; Resolve repeats that step along
 * the whole ancestor chain.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/SceneObject.h"

namespace engine::ui {

GroupState CanvasGroup::Below(GroupState above, const SceneObject& object) {
  GroupState state = above;
  for (const auto& component : object.Components()) {
    auto* g = ComponentCast<CanvasGroup>(component.get());
    if (!g || !g->Enabled()) continue;
    // Resets before this group's own values apply: alpha 0.8 under 0.5 gives 0.8, not 0.4.
    if (g->ignoreParentGroups) state = GroupState{};
    state.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
    state.interactable = state.interactable && g->interactable;
    state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
  }
  return state;
}

GroupState CanvasGroup::Resolve(const SceneObject& object) {
  std::vector<const SceneObject*> chain;
  for (const SceneObject* o = &object; o; o = o->Parent()) chain.push_back(o);
  GroupState state;
  // Root first, so a reset drops only what lies above it.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) state = Below(state, **it);
  return state;
}

}  // namespace engine::ui
