#pragma once
// A behaviour attached to a scene object. Lifecycle, in order:
//   Awake        once, when the object is first active (for a built scene or template: after the
//                whole build, for every object, before any Start)
//   OnEnable     each time the component becomes enabled on an active object
//   Start        once, at the start of the first frame in which it is enabled and active
//   FixedUpdate  each fixed step of 0.02 s of game time;  Update, LateUpdate  each frame
//   OnDisable    when it stops being enabled and active;  OnDestroy  when destroyed
//   OnApplicationQuit, OnApplicationFocus(bool), OnCollisionEnter(collision)
#include <array>
#include <concepts>
#include <cstddef>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeId.h"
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

  // The class the component was made as.
  TypeId ExactType() const { return exactType_; }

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

  static constexpr unsigned kUpdateHook = 1, kLateUpdateHook = 2, kFixedUpdateHook = 4;
  // The per-frame hooks that class T (or a class between it and Component) has of its own: the
  // scene calls only those. A hook T cannot be asked about counts as its own.
  template <class T>
  static constexpr unsigned OwnHooks() {
    using Hook = void (Component::*)();
    return (requires { { &T::Update } -> std::same_as<Hook>; } ? 0u : kUpdateHook) |
           (requires { { &T::LateUpdate } -> std::same_as<Hook>; } ? 0u : kLateUpdateHook) |
           (requires { { &T::FixedUpdate } -> std::same_as<Hook>; } ? 0u : kFixedUpdateHook);
  }

  SceneObject* object_ = nullptr;
  TypeId exactType_;
  unsigned long long order_ = 0;  // creation order in its scene
  unsigned ownHooks_ = kUpdateHook | kLateUpdateHook | kFixedUpdateHook;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;
  bool started_ = false;
  bool destroyed_ = false;
};

namespace detail {
// What ComponentCast<U> remembers of one exact class: where the U lies in it, or kNotA.
struct KnownCast {
  static constexpr std::ptrdiff_t kNotA = std::numeric_limits<std::ptrdiff_t>::min();
  TypeId exact;
  std::ptrdiff_t offset = kNotA;
};

// The slow path: every class seen so far, else the cast itself; the answer goes into `slot`.
template <class U>
[[gnu::noinline]] std::ptrdiff_t LearnCast(Component* c, TypeId exact, KnownCast& slot) {
  thread_local std::vector<KnownCast> known;
  for (const KnownCast& entry : known)
    if (entry.exact == exact) return (slot = entry).offset;
  U* cast = dynamic_cast<U*>(c);
  const char* bytes = reinterpret_cast<const char*>(c);
  known.push_back({exact, cast ? reinterpret_cast<const char*>(cast) - bytes : KnownCast::kNotA});
  return (slot = known.back()).offset;
}
}  // namespace detail

// The component as a T (a component class or an interface it implements), or null. A final
// class is told by its id alone; for any other T the cast's answer is remembered per exact class,
// since lookups by class run many times a frame: a slot by the class id's hash answers at once.
template <class T>
T* ComponentCast(Component* c) {
  using U = std::remove_cv_t<T>;
  if (!c) return nullptr;
  if constexpr (std::is_final_v<U> && std::is_base_of_v<Component, U>) {
    return c->ExactType() == TypeId::Of<U>() ? static_cast<U*>(c) : nullptr;
  } else {
    const TypeId exact = c->ExactType();
    if (!exact) return dynamic_cast<U*>(c);
    thread_local std::array<detail::KnownCast, 64> slots{};
    const std::size_t hash = exact.Hash();
    detail::KnownCast& slot = slots[(hash ^ (hash >> 6)) % slots.size()];
    const std::ptrdiff_t offset = slot.exact == exact ? slot.offset : detail::LearnCast<U>(c, exact, slot);
    return offset == detail::KnownCast::kNotA ? nullptr : reinterpret_cast<U*>(reinterpret_cast<char*>(c) + offset);
  }
}

}  // namespace engine

#include "engine/core/SceneObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}
}  // namespace engine
