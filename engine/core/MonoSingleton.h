#pragma once
// A scene-resident manager with one lazily found instance per class.
//
// instance(): the registered instance if it is alive; otherwise the first T found in the loaded
// scenes; otherwise a temporary object "Temp Instance of T" carrying a new T (with a warning).
// The instance found is initialised once (Init). A class without an Awake of its own registers
// itself at creation: a newcomer when another live instance is registered destroys its whole
// object instead. At quit the registration is forgotten; it does not outlive its scene.
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeName.h"

namespace engine {

template <class T>
class MonoSingleton : public Component {
 public:
  static T* instance() {
    if (T* registered = registered_.Get()) return registered;
    Context* context = Context::Current();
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
    registered_ = found;
    found->DoInitialize();
    return found;
  }
  static bool HasInstance() { return static_cast<bool>(registered_); }

  // One-time set-up of the instance.
  virtual void Init() {}
  void DoInitialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    Init();
  }

 protected:
  void Awake() override {
    T* current = registered_.Get();
    if (current && current != this) {
      GetScene().Destroy(&GetObject());
      return;
    }
    registered_ = static_cast<T*>(this);
    DoInitialize();
  }

 private:
  void OnQuitInternal() override { registered_.Reset(); }

  static inline Ref<T> registered_;
  bool _isInitialized = false;
};

}  // namespace engine
