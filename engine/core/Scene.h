#pragma once
// A scene owns its objects (and through them their components) and runs their lifecycle.
//
// While a scene or a template is being built, creation hooks wait: when the outermost build ends,
// every component made during it gets Awake (and OnEnable) before anything else runs, so that
// builders can wire references between objects first. Destruction is deferred to the end of the
// frame; a destroyed object is dead at once (Refs to it turn empty, finds skip it).
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/TypeId.h"
#include "engine/time/Routine.h"

namespace engine {

class Context;

class Scene {
 public:
  Scene(Context& context, int index, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Context& GetContext() const { return context_; }
  int Index() const { return index_; }
  const std::string& Name() const { return name_; }

  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
  SceneObject* Instantiate(const Prefab& prefab, SceneObject* parent = nullptr);
  void Destroy(SceneObject* object);
  void Destroy(Component* component);

  // Runs `build` as one build: creation hooks wait until it returns.
  void Build(const std::function<void()>& build);

  std::vector<SceneObject*> RootObjects() const;
  // Calls `f(SceneObject&)` for each live root object, in order, without making a list.
  template <class F>
  void ForEachRootObject(F&& f) const {
    for (SceneObject* root : roots_)
      if (!root->destroyed_) f(*root);
  }
  std::size_t ObjectCount() const;

  // First component of class T, depth-first over the roots in order.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    // A final class none of whose components lives here is not searched for in the trees.
    if constexpr (std::is_final_v<T>)
      if (!Holds(TypeId::Of<T>())) return nullptr;
    for (SceneObject* root : roots_) {
      if (root->destroyed_) continue;
      if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (SceneObject* root : roots_) {
      if (root->destroyed_) continue;
      auto found = root->GetComponentsInChildren<T>(includeInactive);
      out.insert(out.end(), found.begin(), found.end());
    }
    return out;
  }
  // First object named `name`, depth-first over the roots, inactive objects included.
  SceneObject* FindObject(const std::string& name) const;

  RoutineScheduler& Routines() { return routines_; }

  template <class T>
  T& System() {
    auto key = TypeId::Of<T>();
    auto it = systems_.find(key);
    if (it == systems_.end()) {
      auto made = std::make_unique<T>(*this);
      T& ref = *made;
      systems_.emplace(key, std::move(made));
      systemOrder_.push_back(&ref);
      return ref;
    }
    return static_cast<T&>(*it->second);
  }
  template <class T>
  T* FindSystem() const {
    auto it = systems_.find(TypeId::Of<T>());
    return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // Frame phases, called by the context.
  void RunStarts();
  void RunFixedStep(float seconds);
  void RunUpdate();
  void RunLateUpdate();
  void RunQuit();
  void RunFocus(bool hasFocus);
  void FlushDestroyed();

  // Moves a root object and its subtree into this scene (objects that survive a load).
  void Adopt(SceneObject& root);

 private:
  friend class SceneObject;
  friend class Transform;
  friend class Component;

  void Register(Component* component);
  void Awaken(Component* component);
  void Enable(Component* component);
  void Disable(Component* component);
  void DestroyNow(SceneObject* object);
  void BeforeReparent(SceneObject& object, SceneObject* newParent);
  void MoveRoot(SceneObject& object, bool toFront);
  std::size_t RootIndex(const SceneObject& object) const;
  bool Building() const { return buildDepth_ > 0; }
  void EndBuild();
  template <class F>
  void ForEachLive(F&& f);
  void RunHook(const std::vector<Component*>& list, void (Component::*hook)());
  void AddToHookLists(Component* component);
  void QueueStart(Component* component);
  // Takes a component out of every list of this scene (it is destroyed or moves away).
  void Forget(Component* component);
  void Count(Component* component);
  bool Holds(TypeId exactType) const;

  Context& context_;
  int index_;
  std::string name_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<SceneObject*> roots_;
  std::vector<Component*> components_;  // creation order; null where destroyed
  std::unordered_map<TypeId, std::size_t> live_;  // how many of components_ have each exact class
  // The components whose class has the hook, in creation order (null where destroyed): a frame
  // visits only what does something in that phase.
  std::vector<Component*> updates_;
  std::vector<Component*> lateUpdates_;
  std::vector<Component*> fixedUpdates_;
  std::vector<Component*> startQueue_;  // enabled and not started, by creation order
  static constexpr std::size_t kNotStarting = static_cast<std::size_t>(-1);
  std::size_t startCursor_ = kNotStarting;  // RunStarts' place in startQueue_
  unsigned long long startingOrder_ = 0;    // the creation order of the one it starts
  unsigned long long nextOrder_ = 0;
  bool forgotten_ = false;  // the lists hold nulls to drop at the end of the frame
  std::vector<Component*> pendingAwake_;
  std::vector<SceneObject*> pendingDestroy_;
  std::vector<Component*> pendingComponentDestroy_;
  int buildDepth_ = 0;
  RoutineScheduler routines_;
  std::unordered_map<TypeId, std::unique_ptr<SceneSystem>> systems_;
  std::vector<SceneSystem*> systemOrder_;
};

}  // namespace engine
