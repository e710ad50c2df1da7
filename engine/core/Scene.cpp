/*
 * Owns the objects of a scene and takes their components through awake, enable, start, the
 * per-frame hooks and destruction. Register gives each component a growing order number and puts
 * it in the lists that the frame passes walk; inside a Build its Awake waits until the outermost
 * build ends. Destroying only marks things dead and queues them, and FlushDestroyed later runs the
 * destroy hooks and frees the memory. Until then Forget leaves null slots in the lists, so that a
 * pass walking them by index keeps its place.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
void CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) {
  out.push_back(&root);
  for (Transform* child : root.GetTransform().Children()) CollectSubtree(child->GetObject(), out);
}
}  // namespace

Scene::Scene(Context& context, int index, std::string name)
    : context_(context), index_(index), name_(std::move(name)), routines_(context.GetTime()) {}

Scene::~Scene() {
  // Routines first (their frames may refer to objects), then the objects, then the systems the
  // objects' destroy hooks still talk to.
  routines_.Clear();
  // Every component is disabled before the first OnDestroy runs. Null slots are those Forget has
  // emptied since the last flush.
  for (Component* c : components_)
    if (c) Disable(c);
  for (Component* c : components_)
    if (c && c->awoken_ && !c->destroyed_) {
      c->destroyed_ = true;
      c->OnDestroy();
    }
  components_.clear();
  live_.clear();
  roots_.clear();
  objects_.clear();
  systemOrder_.clear();
  systems_.clear();
}

// The scene keeps ownership of the object. It is listed as a root first; BeforeReparent takes it
// off that list when it gets a parent.
SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  SceneObject* object = objects_.back().get();
  roots_.push_back(object);
  if (parent) object->GetTransform().SetParent(&parent->GetTransform(), false);
  return object;
}

// The builder runs inside Build, so no Awake sees a half-made tree. Within an outer Build the
// returned object is not awake yet.
SceneObject* Scene::Instantiate(const Prefab& prefab, SceneObject* parent) {
  SceneObject* object = nullptr;
  Build([&] {
    object = CreateObject(prefab.Name(), parent);
    prefab.Build(*object);
  });
  return object;
}

void Scene::Build(const std::function<void()>& build) {
  ++buildDepth_;
  build();
  EndBuild();
}

void Scene::EndBuild() {
  // Only the outermost build goes on: an Instantiate inside a Build takes the depth from 2 to 1
  // and returns here.
  if (--buildDepth_ > 0) return;
  std::vector<Component*> pending;
  // Swapped out, so the loops below walk a list that components registered by an Awake cannot
  // change.
  pending.swap(pendingAwake_);
  for (Component* c : pending) {
    if (!c->IsAlive() || !c->object_->ActiveInHierarchy()) continue;
    Awaken(c);
  }
  // A second pass, so every Awake of the build has run before the first OnEnable. The checks are
  // repeated because an Awake may have destroyed or deactivated something.
  for (Component* c : pending) {
    if (!c->IsAlive() || !c->object_->ActiveInHierarchy()) continue;
    Enable(c);
  }
}

void Scene::Register(Component* component) {
  component->order_ = nextOrder_++;
  Count(component);
  AddToHookLists(component);
  if (Building()) {
    pendingAwake_.push_back(component);
    return;
  }
  if (!component->object_->ActiveInHierarchy()) return;
  Awaken(component);
  Enable(component);
}

void Scene::Awaken(Component* c) {
  if (c->awoken_ || c->destroyed_) return;
  // Set before the call, so an Awake that leads back here does not run twice.
  c->awoken_ = true;
  c->Awake();
}

// Runs OnEnable once for each enabled spell: enableCalled_ stays set until Disable. A component
// that is not awake or whose object is inactive is left alone.
void Scene::Enable(Component* c) {
  if (!c->enabled_ || c->enableCalled_ || c->destroyed_ || !c->awoken_) return;
  if (!c->object_->ActiveInHierarchy()) return;
  c->enableCalled_ = true;
  // Re-enabling before Start can queue a component twice; RunStarts drops the second entry because
  // started_ is set by then.
  if (!c->started_) QueueStart(c);
  c->OnEnable();
}

void Scene::AddToHookLists(Component* c) {
  if (c->ownHooks_ & Component::kUpdateHook) updates_.push_back(c);
  if (c->ownHooks_ & Component::kLateUpdateHook) lateUpdates_.push_back(c);
  if (c->ownHooks_ & Component::kFixedUpdateHook) fixedUpdates_.push_back(c);
}

void Scene::QueueStart(Component* c) {
  // Keeps the queue sorted by order_, so a component enabled late still starts in creation order.
  auto at = std::upper_bound(startQueue_.begin(), startQueue_.end(), c->order_,
                             [](unsigned long long order, const Component* q) { return order < q->order_; });
  startQueue_.insert(at, c);
  // Made before the one starting now: it lands before RunStarts' place and waits for the next
  // frame, as it would in creation order.
  if (startCursor_ != kNotStarting && c->order_ < startingOrder_) ++startCursor_;
}

void Scene::Count(Component* component) {
  components_.push_back(component);
  ++live_[component->ExactType()];
}

// Counts the exact type, not types derived from it. A destroyed component counts until Forget, so
// true may mean that only dying ones are left.
bool Scene::Holds(TypeId exactType) const {
  auto it = live_.find(exactType);
  return it != live_.end() && it->second > 0;
}

// Takes a component out of all the scene's lists; it must run before the component is freed or
// handed to another scene.
void Scene::Forget(Component* c) {
  forgotten_ = true;
  if (auto it = std::find(components_.begin(), components_.end(), c); it != components_.end()) {
    *it = nullptr;
    --live_[c->ExactType()];
  }
  for (auto* list : {&updates_, &lateUpdates_, &fixedUpdates_}) std::replace(list->begin(), list->end(), c, (Component*)nullptr);
  for (std::size_t i = 0; i < startQueue_.size();) {
    if (startQueue_[i] != c) {
      ++i;
      continue;
    }
    startQueue_.erase(startQueue_.begin() + static_cast<std::ptrdiff_t>(i));
    // The entries behind the erased one move down: with the cursor at 3 and entry 1 gone, the next
    // to start is at 2.
    if (startCursor_ != kNotStarting && i < startCursor_) --startCursor_;
  }
  std::erase(pendingAwake_, c);
}

// Pairs each OnDisable with an earlier OnEnable. An entry still in the start queue stays there
// until RunStarts drops it.
void Scene::Disable(Component* c) {
  if (!c->enableCalled_) return;
  c->enableCalled_ = false;
  c->OnDisable();
}

std::vector<SceneObject*> Scene::RootObjects() const {
  std::vector<SceneObject*> out;
  for (SceneObject* r : roots_)
    if (!r->destroyed_) out.push_back(r);
  return out;
}

// Includes destroyed objects that still wait for the flush.
std::size_t Scene::ObjectCount() const { return objects_.size(); }

// Searches depth first, parents before children and roots in list order, and gives the first
// match. Inactive objects are found too.
SceneObject* Scene::FindObject(const std::string& name) const {
  std::vector<SceneObject*> order;
  for (SceneObject* root : roots_)
    if (!root->destroyed_) CollectSubtree(*root, order);
  for (SceneObject* o : order)
    if (o->Name() == name) return o;
  return nullptr;
}

template <class F>
void Scene::ForEachLive(F&& f) {
  // Components made during the loop wait for the next frame.
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (!c || c->destroyed_ || !c->IsAlive()) continue;
    f(c);
  }
}

void Scene::RunStarts() {
  // Components made during the loop wait for the next frame.
  const unsigned long long madeBefore = nextOrder_;
  for (startCursor_ = 0; startCursor_ < startQueue_.size();) {
    Component* c = startQueue_[startCursor_];
    if (c->order_ >= madeBefore) {
      ++startCursor_;
      continue;
    }
    // Erased before Start runs, so the cursor already stands at the next entry when Start enables
    // or moves components.
    startQueue_.erase(startQueue_.begin() + static_cast<std::ptrdiff_t>(startCursor_));
    if (c->started_ || !c->enableCalled_ || c->destroyed_ || !c->IsAlive()) continue;  // enabled again later
    c->started_ = true;
    startingOrder_ = c->order_;
    c->Start();
  }
  startCursor_ = kNotStarting;
}

void Scene::RunHook(const std::vector<Component*>& list, void (Component::*hook)()) {
  // Components made during the loop wait for the next frame.
  const std::size_t count = list.size();
  // Walks by index because a hook may add components, and a growing vector can move its elements.
  // The test for started_ keeps a component enabled in mid-frame out until its Start has run.
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (c && c->started_ && c->enableCalled_ && !c->destroyed_ && c->IsAlive()) (c->*hook)();
  }
}

void Scene::RunFixedStep(float seconds) {
  RunHook(fixedUpdates_, &Component::FixedUpdate);
  // Systems step after the FixedUpdate calls, so they work with what the components have just set.
  for (SceneSystem* s : systemOrder_) s->FixedStep(seconds);
}

void Scene::RunUpdate() { RunHook(updates_, &Component::Update); }

void Scene::RunLateUpdate() { RunHook(lateUpdates_, &Component::LateUpdate); }

void Scene::RunQuit() {
  ForEachLive([](Component* c) {
    // The internal hook goes first; MonoSingleton uses it to drop its registration. Disabled
    // components are told of the quit too, unlike a change of focus.
    c->OnQuitInternal();
    c->OnApplicationQuit();
  });
}

void Scene::RunFocus(bool hasFocus) {
  ForEachLive([hasFocus](Component* c) {
    if (c->enableCalled_) c->OnApplicationFocus(hasFocus);
  });
}

// Marks the whole subtree dead at once, so each Ref to it turns empty, but queues only its top
// object. A later Destroy of a child returns early and does not queue it again.
void Scene::Destroy(SceneObject* object) {
  if (!object || object->destroyed_ || &object->GetScene() != this) return;
  std::vector<SceneObject*> subtree;
  CollectSubtree(*object, subtree);
  for (SceneObject* o : subtree) {
    o->destroyed_ = true;
    o->MarkDead();
    for (auto& c : o->components_) c->MarkDead();
  }
  pendingDestroy_.push_back(object);
}

// Leaves destroyed_ unset: that flag means OnDestroy has been reached, which happens in the flush.
void Scene::Destroy(Component* component) {
  if (!component || component->destroyed_ || !component->IsAlive()) return;
  component->MarkDead();
  pendingComponentDestroy_.push_back(component);
}

// Works in passes over the subtree: all components are stopped and disabled, then all get
// OnDestroy, and only then is anything freed. A destroy hook can therefore still reach the other
// components of its tree.
void Scene::DestroyNow(SceneObject* object) {
  std::vector<SceneObject*> subtree;
  CollectSubtree(*object, subtree);
  for (SceneObject* o : subtree)
    for (auto& c : o->components_) {
      routines_.StopAll(*c);
      Disable(c.get());
    }
  for (SceneObject* o : subtree)
    for (auto& c : o->components_)
      if (c->awoken_ && !c->destroyed_) {
        c->destroyed_ = true;
        c->OnDestroy();
      }
  object->GetTransform().Detach();
  // Done after Detach, so the object is taken out even if leaving its parent has listed it as a
  // root.
  roots_.erase(std::remove(roots_.begin(), roots_.end(), object), roots_.end());
  for (SceneObject* o : subtree)
    for (auto& c : o->components_) Forget(c.get());
  for (SceneObject* o : subtree)
    std::erase_if(objects_, [o](const std::unique_ptr<SceneObject>& p) { return p.get() == o; });
}

void Scene::FlushDestroyed() {
  // Repeats because destroy hooks may queue more; the swaps keep such additions out of the lists
  // being walked.
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    std::vector<Component*> components;
    components.swap(pendingComponentDestroy_);
    // Components go before objects: one queued by itself may belong to an object that is queued
    // too, and would be freed with it.
    for (Component* c : components) {
      routines_.StopAll(*c);
      Disable(c);
      if (c->awoken_ && !c->destroyed_) {
        c->destroyed_ = true;
        c->OnDestroy();
      }
      Forget(c);
      auto& list = c->object_->components_;
      std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    std::vector<SceneObject*> objects;
    objects.swap(pendingDestroy_);
    for (SceneObject* o : objects) DestroyNow(o);
  }
  // Compacts the lists only when Forget has left null slots. The start queue is not among them, as
  // Forget erases from it directly.
  if (!forgotten_) return;
  for (auto* list : {&components_, &updates_, &lateUpdates_, &fixedUpdates_}) std::erase(*list, nullptr);
  forgotten_ = false;
}

// Keeps roots_ in step with a change of parent: an object is listed there just while it has none.
// It must run while the object still has its old parent.
void Scene::BeforeReparent(SceneObject& object, SceneObject* newParent) {
  if (newParent && &newParent->GetScene() != this) {
    // Joining a tree of another scene moves the subtree there.
    SceneObject& root = object.GetTransform().Root().GetObject();
    if (&root == &object) newParent->GetScene().Adopt(object);
    else LogError("cannot move \"" + object.Name() + "\" under an object of another scene");
  }
  // Read afresh, since Adopt may have moved the object to the new parent's scene and listed it as
  // a root there.
  Scene& scene = object.GetScene();
  bool isRoot = object.GetTransform().Parent() == nullptr;
  if (isRoot && newParent) std::erase(scene.roots_, &object);
  if (!isRoot && !newParent) scene.roots_.push_back(&object);
}

void Scene::MoveRoot(SceneObject& object, bool toFront) {
  std::erase(roots_, &object);
  if (toFront) roots_.insert(roots_.begin(), &object);
  else roots_.push_back(&object);
}

// Gives the number of roots when the object is not among them.
std::size_t Scene::RootIndex(const SceneObject& object) const {
  return static_cast<std::size_t>(std::find(roots_.begin(), roots_.end(), &object) - roots_.begin());
}

// Moves a subtree here with its ownership. The objects keep their addresses, so a Ref to them
// stays valid.
void Scene::Adopt(SceneObject& root) {
  Scene& source = root.GetScene();
  if (&source == this) return;
  if (root.GetTransform().Parent()) root.GetTransform().Detach();
  std::vector<SceneObject*> subtree;
  CollectSubtree(root, subtree);
  std::erase(source.roots_, &root);
  roots_.push_back(&root);
  for (SceneObject* o : subtree) {
    auto it = std::find_if(source.objects_.begin(), source.objects_.end(),
                           [o](const std::unique_ptr<SceneObject>& p) { return p.get() == o; });
    if (it != source.objects_.end()) {
      objects_.push_back(std::move(*it));
      source.objects_.erase(it);
    }
    o->scene_ = this;
    for (auto& c : o->components_) {
      source.routines_.StopAll(*c);  // routines do not move between scenes
      // Looked up before Forget, which clears the component from the source's pendingAwake_.
      const bool awaiting = std::find(source.pendingAwake_.begin(), source.pendingAwake_.end(), c.get()) !=
                            source.pendingAwake_.end();
      source.Forget(c.get());
      // A new number from this scene's count puts the component after those already here, whatever
      // its order was in the source.
      c->order_ = nextOrder_++;
      Count(c.get());
      AddToHookLists(c.get());
      if (awaiting) pendingAwake_.push_back(c.get());
      // Forget took it off the source's start queue, so a component enabled but not yet started is
      // queued again here.
      if (c->enableCalled_ && !c->started_) QueueStart(c.get());
    }
  }
  // The emptied slots of the source are compacted at its end of frame, outside any loop.
}

}  // namespace engine
