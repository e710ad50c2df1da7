#pragma once
// A behaviour attached to a scene object. Lifecycle, in order:
//   Awake        once, when the object is first active (for a built scene or template: after the
//                whole build, for every object, before any Start)
//   OnEnable     each time the component becomes enabled on an active object
//   Start        once, at the start of the first frame in which it is enabled and active
//   FixedUpdate  each fixed step of 0.02 s of game time;  Update, LateUpdate  each frame
//   OnDisable    when it stops being enabled and active;  OnDestroy  when destroyed
//   OnApplicationQuit, OnApplicationFocus(bool), OnCollisionEnter(collision)
#include <string>

#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {

namespace physics {
struct Collision;
}

class Context;
class Scene;
class SceneObject;
class Transform;

class Component : public Object {
 public:
  ~Component() override = default;

  SceneObject& GetObject() const { return *object_; }
  Transform& GetTransform() const;
  Scene& GetScene() const;
  Context& GetContext() const;
  const std::string& Name() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  virtual void OnApplicationQuit() {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnCollisionEnter(const physics::Collision& /*collision*/) {}

 protected:
  Component() = default;
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class SceneObject;
  friend class Scene;
  // Engine-internal quit step that derived classes cannot forget to chain (singletons use it).
  virtual void OnQuitInternal() {}

  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;
  bool started_ = false;
  bool destroyed_ = false;
};

}  // namespace engine

#include "engine/core/SceneObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}
}  // namespace engine
