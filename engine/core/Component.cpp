/*
 * Forwards lookups and routine calls to the component's object and scene. They follow object_
 * unchecked, so the component must already be attached.
 */
#include "engine/core/Component.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

Transform& Component::GetTransform() const { return object_->GetTransform(); }
Scene& Component::GetScene() const { return object_->GetScene(); }
Context& Component::GetContext() const { return object_->GetScene().GetContext(); }
const std::string& Component::Name() const { return object_->Name(); }

bool Component::IsActiveAndEnabled() const { return enabled_ && object_->ActiveInHierarchy() && IsAlive(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before Awake or on an inactive object only the flag changes; the scene is not told.
  if (!awoken_ || !object_->ActiveInHierarchy()) return;
  if (enabled) GetScene().Enable(this);
  else GetScene().Disable(this);
}

RoutineId Component::StartRoutine(Routine routine) {
  // The routine is dropped, not kept for later, and 0 tells the caller that none started.
  if (!object_->ActiveInHierarchy() || !IsAlive()) return 0;  // an inactive host runs no routine
  return GetScene().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { GetScene().Routines().Stop(id); }
void Component::StopAllRoutines() { GetScene().Routines().StopAll(*this); }

}  // namespace engine
