#pragma once
// An object of a scene: a name, an active flag, a layer, a tag, a transform (with the children)
// and components. Owned by its scene; everything else refers to it through pointers or Refs.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeId.h"

namespace engine {

class Component;
class Scene;
template <class T>
T* ComponentCast(Component* c);

class SceneObject : public Object {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  int Layer() const { return layer_; }
  void SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    ++layerChanges_;
  }
  // Grows whenever an object of this thread changes its layer, so that the physics world can
  // tell before a ray that no body changed layer.
  static std::uint64_t LayerChanges() { return layerChanges_; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  Scene& GetScene() const { return *scene_; }
  SceneObject* Parent() const;
  // Slash-separated names from the root ("Canvas/InGame/btnOK").
  std::string Path() const;

  template <class T, class... A>
  T* AddComponent(A&&... args);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = As<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = As<T>(c.get())) out.push_back(t);
    return out;
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->Parent())
      if (T* found = t->GetObject().GetComponent<T>()) return found;
    return nullptr;
  }
  // Depth-first from this object (itself first).
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const Transform* child : transform_.Children())
      if (T* found = child->GetObject().GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Keeps this root object (with its children) when another scene is loaded.
  void DontDestroyOnLoad();

 private:
  template <class T, class C>  // C is Component, complete where this is used
  static T* As(C* c) {
    return ComponentCast<T>(c);
  }

  friend class Scene;
  friend class Transform;
  friend class Component;

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = As<T>(c.get())) out.push_back(t);
    for (const Transform* child : transform_.Children()) child->GetObject().CollectInChildren<T>(out, includeInactive);
  }
  void Attach(Component* component);
  void RefreshActiveInHierarchy();
  void ApplyActivation(bool nowActive);

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  static inline thread_local std::uint64_t layerChanges_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... A>
T* SceneObject::AddComponent(A&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
  auto component = std::make_unique<T>(std::forward<A>(args)...);
  T* raw = component.get();
  raw->exactType_ = TypeId::Of<T>();
  raw->ownHooks_ = T::template OwnHooks<T>();
  components_.push_back(std::move(component));
  Attach(raw);
  return raw;
}

}  // namespace engine

#include "engine/core/Component.h"
