#pragma once
// A scene-resident manager with one lazily found instance per class.
//
// instance(): the registered instance if it is alive; otherwise the first T found in the loaded
// scenes; otherwise a temporary object "Temp Instance of T" carrying a new T (with a warning).
// The instance found is initialised once (Init). A class without an Awake of its own registers
// itself at creation: a newcomer when another live instance is registered destroys its whole
// object instead. At quit the registration is forgotten; it does not outlive its scene. The
// registration belongs to the application context, so two runs in one process never share it.
#include <unordered_map>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeId.h"
#include "engine/core/TypeName.h"

namespace engine {

// The singletons registered in one application context, by class.
class SingletonRegistry {
 public:
  Ref<Component>& Of(TypeId type) { return instances_[type]; }

 private:
  std::unordered_map<TypeId, Ref<Component>> instances_;
};

template <class T>
class MonoSingleton : public Component {
 public:
  static T* instance() {
    Context* context = Context::Current();
    if (T* registered = Registered(context)) return registered;
    Scene* scene = context ? context->ActiveScene() : nullptr;
    T* found = scene ? scene->FindObjectOfType<T>() : nullptr;
    if (!found && context) found = context->PersistentScene().FindObjectOfType<T>();
    if (!found) {
      LogWarning("No instance of " + TypeName<T>() + ", a temporary one is created.");
      if (scene) found = scene->CreateObject("Temp Instance of " + TypeName<T>())->template AddComponent<T>();
      if (!found) {
        LogError("Problem during the creation of " + TypeName<T>());
        return nullptr;
      }
    }
    Registration(*context) = found;
    found->DoInitialize();
    return found;
  }
  static bool HasInstance() { return Registered(Context::Current()) != nullptr; }

  // One-time set-up of the instance.
  virtual void Init() {}
  void DoInitialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    Init();
  }

 protected:
  void Awake() override {
    T* current = Registered(&GetContext());
    if (current && current != this) {
      GetScene().Destroy(&GetObject());
      return;
    }
    Registration(GetContext()) = static_cast<Component*>(this);
    DoInitialize();
  }

 private:
  void OnQuitInternal() override { Registration(GetContext()).Reset(); }

  static Ref<Component>& Registration(Context& context) {
    return context.Service<SingletonRegistry>().Of(TypeId::Of<T>());
  }
  static T* Registered(Context* context) {
    return context ? static_cast<T*>(Registration(*context).Get()) : nullptr;
  }

  bool _isInitialized = false;
};

}  // namespace engine
