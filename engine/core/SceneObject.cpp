/*
 * Keeps an object's effective active flag in step with its ancestors and passes changes on to its
 * components. A new own flag or a new parent leads to a recomputation; only if the result differs
 * do the component hooks run through the scene, and then the children repeat the same steps
 * against their parent's updated flag.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Component.h"
#include "engine/core/Context.h"
#include "engine/core/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Parent() const {
  return transform_.Parent() ? &transform_.Parent()->GetObject() : nullptr;
}

std::string SceneObject::Path() const {
  std::string path = name_;
  for (const Transform* t = transform_.Parent(); t; t = t->Parent()) path = t->GetObject().Name() + "/" + path;
  return path;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

void SceneObject::RefreshActiveInHierarchy() {
  const SceneObject* parent = Parent();
  bool now = activeSelf_ && (!parent || parent->activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  // Stored before any hook or child runs, because the children derive their own state from it.
  activeInHierarchy_ = now;
  ApplyActivation(now);
  // Walks a copy: hooks run on the way down may reparent or reorder children, which would
  // invalidate iterators into the live list.
  for (Transform* child : std::vector<Transform*>(transform_.Children())) child->GetObject().RefreshActiveInHierarchy();
}

void SceneObject::ApplyActivation(bool nowActive) {
  if (destroyed_ || scene_->Building()) return;  // the end of the build takes care of it
  // By index with the size read each round, since a hook may add components and reallocate the
  // vector.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (nowActive) {
      scene_->Awaken(c);
      if (!activeInHierarchy_) return;  // Awake deactivated us
      scene_->Enable(c);
    } else {
      scene_->Disable(c);
      scene_->Routines().StopAll(*c);
    }
  }
}

void SceneObject::Attach(Component* component) {
  component->object_ = this;
  scene_->Register(component);
}

void SceneObject::DontDestroyOnLoad() {
  // Only a root can be adopted, so a child hands the request to the top of its tree.
  if (Parent()) {
    Transform& root = transform_.Root();
    root.GetObject().DontDestroyOnLoad();
    return;
  }
  scene_->GetContext().PersistentScene().Adopt(*this);
}

}  // namespace engine
