#include "engine/ui/EventSystem.h"

#include "engine/core/Context.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGraphics.h"

namespace engine::ui {
namespace {
// The first active and enabled component from `object` upwards that takes the role H.
template <class H>
Component* FindHandler(SceneObject* object) {
  for (SceneObject* o = object; o; o = o->Parent())
    for (const auto& c : o->Components())
      if (dynamic_cast<H*>(c.get()) && c->IsActiveAndEnabled()) return c.get();
  return nullptr;
}

template <class H>
H* As(const Ref<Component>& ref) {
  return dynamic_cast<H*>(ref.Get());
}

SceneObject* TopMost(const EventSystem& es, Vec2 screen) {
  auto hits = es.RaycastAll(screen);
  return hits.empty() ? nullptr : hits.front();
}

SceneObject* ObjectOf(Component* c) { return c ? &c->GetObject() : nullptr; }
}  // namespace

EventSystem* EventSystem::Current(const Scene& scene) {
  for (EventSystem* es : scene.FindObjectsOfType<EventSystem>())
    if (es->IsActiveAndEnabled()) return es;
  return nullptr;
}

std::vector<SceneObject*> EventSystem::RaycastAll(Vec2 screen) const {
  std::vector<SceneObject*> hits;
  auto graphics = CollectCanvasGraphics(GetContext());
  for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
    if (CatchesTouchAt(*it, screen)) hits.push_back(&it->graphic->GetObject());
  return hits;
}

bool EventSystem::IsPointerOverGameObject() const {
  return !RaycastAll(input::Input::Of(GetContext()).MousePosition()).empty();
}

void EventSystem::SetSelected(Component* component) {
  if (component && !dynamic_cast<SelectHandler*>(component)) component = nullptr;
  if (selected_.Get() == component) return;
  if (auto* old = As<SelectHandler>(selected_)) {
    selected_.Reset();
    old->OnDeselect();
  }
  selected_ = component;
  if (auto* now = As<SelectHandler>(selected_)) now->OnSelect();
}

SceneObject* EventSystem::PressTargetAt(Vec2 screen, SceneObject** top) const {
  SceneObject* over = TopMost(*this, screen);
  if (top) *top = over;
  Component* target = FindHandler<PointerDownHandler>(over);
  if (!target) target = FindHandler<PointerClickHandler>(over);
  return ObjectOf(target);
}

SceneObject* EventSystem::PressedObject() const { return ObjectOf(pressed_.Get()); }

void EventSystem::Update() {
  auto& input = input::Input::Of(GetContext());
  Vec2 position = input.MousePosition();
  pointer_.delta = position - pointer_.position;
  pointer_.position = position;
  pointer_.eventSystem = this;
  for (Canvas* canvas : Canvas::RootCanvases(GetContext())) canvas->UpdateLayout(GetContext().GetScreen());
  if (input.GetMouseButtonDown(0)) Press();
  if (pointerDown_) Move();
  if (input.GetMouseButtonUp(0)) Release();
  if (auto* selected = As<SelectHandler>(selected_)) selected->OnUpdateSelected(input);
}

void EventSystem::Press() {
  SceneObject* over = TopMost(*this, pointer_.position);
  pointerDown_ = true;
  pointer_.pressPosition = pointer_.position;
  pointer_.delta = {0, 0};
  pointer_.dragging = false;
  pointer_.eligibleForClick = true;
  // A press outside the selected control takes the selection away.
  if (FindHandler<SelectHandler>(over) != selected_.Get()) SetSelected(nullptr);
  Component* pressed = FindHandler<PointerDownHandler>(over);
  if (!pressed) pressed = FindHandler<PointerClickHandler>(over);
  pressed_ = pressed;
  drag_ = FindHandler<DragHandler>(over);
  if (auto* down = As<PointerDownHandler>(pressed_)) down->OnPointerDown(pointer_);
}

void EventSystem::Move() {
  auto* drag = As<DragHandler>(drag_);
  if (!drag || pointer_.delta == Vec2(0, 0)) return;
  if (!pointer_.dragging) {
    bool beyond = glm::length(pointer_.position - pointer_.pressPosition) >= pixelDragThreshold;
    if (drag->UsesDragThreshold() && !beyond) return;
    pointer_.dragging = true;
    drag->OnBeginDrag(pointer_);
    if (pressed_.Get() != drag_.Get() && ObjectOf(pressed_.Get()) != ObjectOf(drag_.Get())) {
      if (auto* down = As<PointerDownHandler>(pressed_)) down->OnPointerUp(pointer_);
      pointer_.eligibleForClick = false;
      pressed_.Reset();
    }
  }
  if (auto* still = As<DragHandler>(drag_)) still->OnDrag(pointer_);
}

void EventSystem::Release() {
  SceneObject* over = TopMost(*this, pointer_.position);
  if (auto* down = As<PointerDownHandler>(pressed_)) down->OnPointerUp(pointer_);
  Component* clicked = FindHandler<PointerClickHandler>(over);
  if (pointer_.eligibleForClick && clicked && ObjectOf(clicked) == PressedObject())
    if (auto* click = dynamic_cast<PointerClickHandler*>(clicked)) click->OnPointerClick(pointer_);
  if (pointer_.dragging)
    if (auto* drag = As<DragHandler>(drag_)) drag->OnEndDrag(pointer_);
  CancelPointer();
}

void EventSystem::CancelPointer() {
  pointerDown_ = false;
  pointer_.dragging = false;
  pointer_.eligibleForClick = false;
  pressed_.Reset();
  drag_.Reset();
}

void EventSystem::OnDisable() {
  if (auto* down = As<PointerDownHandler>(pressed_)) down->OnPointerUp(pointer_);
  CancelPointer();
}

}  // namespace engine::ui
