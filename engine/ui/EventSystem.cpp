/*
 * Hit-tests the laid-out graphics and turns one button's press, movement and release into calls on
 * the handlers found from the hit object upwards. Each Update refreshes the pointer data and lays
 * the canvases out before testing, then runs Press, Move and Release in that order, so a press and
 * release within one frame still click. Press fixes the pressed and the drag object; Move and
 * Release work on those two until CancelPointer drops them.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Context.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasFrame.h"
#include "engine/ui/CanvasGraphics.h"

namespace engine::ui {
namespace {
// The enabled event systems of a scene, so that finding the current one needs no walk of the
// scene while there is just one.
class EnabledEventSystems final : public SceneSystem {
 public:
  using SceneSystem::SceneSystem;
  // OnEnable appends and OnDisable removes, so the order is that of enabling, not that of the
  // scene.
  std::vector<Ref<EventSystem>> list;
};

// The active and enabled components of `object` that take the role H, in order.
template <class H>
std::vector<H*> Handlers(const SceneObject* object) {
  std::vector<H*> out;
  if (!object) return out;
  for (const auto& c : object->Components())
    if (auto* h = ComponentCast<H>(c.get()); h && c->IsActiveAndEnabled()) out.push_back(h);
  return out;
}

// The first object from `object` upwards with a component that takes the role H.
template <class H>
SceneObject* HandlerObject(SceneObject* object) {
  for (SceneObject* o = object; o; o = o->Parent())
    if (!Handlers<H>(o).empty()) return o;
  return nullptr;
}

// Calls `call` on each handler of the object; a handler destroyed by an earlier one is skipped.
template <class H, class F>
void Execute(const Ref<SceneObject>& target, F&& call) {
  // The handlers are gathered before the first call, so a component added by one of them waits for
  // the next event. The target is tested again before each call because a handler may destroy it.
  for (H* h : Handlers<H>(target.Get()))
    if (target && dynamic_cast<Component*>(h)->IsAlive()) call(*h);
}

SceneObject* TopMost(const EventSystem& es, Vec2 screen) {
  auto hits = es.RaycastAll(screen);
  return hits.empty() ? nullptr : hits.front();
}

// The whole chain is searched for a press handler first, so one far up wins over a click handler
// close to the graphic.
SceneObject* PressTarget(SceneObject* over) {
  SceneObject* target = HandlerObject<PointerDownHandler>(over);
  return target ? target : HandlerObject<PointerClickHandler>(over);
}
}  // namespace

EventSystem* EventSystem::Current(const Scene& scene) {
  if (auto* enabled = scene.FindSystem<EnabledEventSystems>(); enabled && enabled->list.size() == 1)
    if (EventSystem* only = enabled->list.front().Get(); only && &only->GetScene() == &scene && only->IsActiveAndEnabled())
      return only;
  // With several enabled systems, or a stale entry, the walk of the scene decides instead of the
  // enabling order.
  for (EventSystem* es : scene.FindObjectsOfType<EventSystem>())
    if (es->IsActiveAndEnabled()) return es;
  return nullptr;
}

std::vector<SceneObject*> EventSystem::RaycastAll(Vec2 screen) const {
  std::vector<SceneObject*> hits;
  const auto& graphics = CanvasFrame::Of(GetContext()).Graphics();
  // The frame keeps its graphics back to front, so walking backwards yields the top-most first.
  for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
    if (CatchesTouchAt(*it, screen)) hits.push_back(&it->graphic->GetObject());
  return hits;
}

std::vector<SceneObject*> EventSystem::Raycast(const Component& canvas, Vec2 screen) const {
  std::vector<SceneObject*> hits;
  for (SceneObject* hit : RaycastAll(screen))
    for (const SceneObject* o = hit; o; o = o->Parent())
      if (o == &canvas.GetObject()) {
        hits.push_back(hit);
        break;
      }
  return hits;
}

bool EventSystem::IsPointerOverGameObject() const {
  return !RaycastAll(input::Input::Of(GetContext()).MousePosition()).empty();
}

SceneObject* EventSystem::PressTargetAt(Vec2 screen, SceneObject** top) const {
  SceneObject* over = TopMost(*this, screen);
  if (top) *top = over;
  return PressTarget(over);
}

void EventSystem::SetSelected(Component* component) {
  // A component that cannot be selected counts as none, so passing one clears the selection.
  if (component && !ComponentCast<SelectHandler>(component)) component = nullptr;
  // This also ends the recursion when a control's OnSelect selects that same control again.
  if (selected_.Get() == component) return;
  if (auto* old = ComponentCast<SelectHandler>(selected_.Get())) {
    // Cleared before the call, so that during OnDeselect nothing is selected and a nested request
    // to clear returns at once.
    selected_.Reset();
    old->OnDeselect();
  }
  selected_ = component;
  if (auto* now = ComponentCast<SelectHandler>(selected_.Get())) now->OnSelect();
}

void EventSystem::Update() {
  auto& input = input::Input::Of(GetContext());
  Vec2 position = input.MousePosition();
  // Must be taken before the stored position is overwritten.
  pointer_.delta = position - pointer_.position;
  pointer_.position = position;
  pointer_.eventSystem = this;
  CanvasFrame::Of(GetContext()).LayOut();
  if (input.GetMouseButtonDown(0)) Press();
  if (pointerDown_) Move();
  if (input.GetMouseButtonUp(0)) Release();
  // Runs after the pointer work, so a field focused by this frame's press already receives this
  // frame's typing.
  if (auto* selected = ComponentCast<SelectHandler>(selected_.Get())) selected->OnUpdateSelected(input);
}

void EventSystem::Press() {
  SceneObject* over = TopMost(*this, pointer_.position);
  pointerDown_ = true;
  pointer_.pressPosition = pointer_.position;
  // The Move later in this Update then returns at once: movement from before the press cannot
  // start a drag.
  pointer_.delta = {0, 0};
  pointer_.dragging = false;
  pointer_.eligibleForClick = true;
  clicked_.Reset();
  // A press outside the selected control takes the selection away.
  Component* selected = selected_.Get();
  // Compares objects, so pressing a label inside the selected control keeps the selection. It
  // comes before OnPointerDown, so the old control is deselected before the new one can select
  // itself.
  if (HandlerObject<SelectHandler>(over) != (selected ? &selected->GetObject() : nullptr)) SetSelected(nullptr);
  pressed_ = PressTarget(over);
  drag_ = HandlerObject<DragHandler>(over);
  Execute<PointerDownHandler>(pressed_, [this](PointerDownHandler& h) { h.OnPointerDown(pointer_); });
}

void EventSystem::Move() {
  if (!drag_ || pointer_.delta == Vec2(0, 0)) return;
  if (!pointer_.dragging) {
    bool threshold = true;
    // One handler that declines the threshold is enough to start the drag at once.
    for (DragHandler* h : Handlers<DragHandler>(drag_.Get())) threshold = threshold && h->UsesDragThreshold();
    // Measured from where the press began, not per frame: with a threshold of 10, two moves of 6
    // pixels the same way start the drag on the second.
    if (threshold && glm::length(pointer_.position - pointer_.pressPosition) < pixelDragThreshold) return;
    pointer_.dragging = true;
    Execute<DragHandler>(drag_, [this](DragHandler& h) { h.OnBeginDrag(pointer_); });
    // When one object takes both roles it keeps the press, and a release over it still clicks
    // after the drag.
    if (pressed_.Get() != drag_.Get()) {
      Execute<PointerDownHandler>(pressed_, [this](PointerDownHandler& h) { h.OnPointerUp(pointer_); });
      pointer_.eligibleForClick = false;
      // Release then finds no pressed object and does not send OnPointerUp a second time.
      pressed_.Reset();
    }
  }
  Execute<DragHandler>(drag_, [this](DragHandler& h) { h.OnDrag(pointer_); });
}

void EventSystem::Release() {
  SceneObject* over = TopMost(*this, pointer_.position);
  Execute<PointerDownHandler>(pressed_, [this](PointerDownHandler& h) { h.OnPointerUp(pointer_); });
  // The test of pressed_ keeps a release over nothing from matching an empty press, as both sides
  // would be null.
  if (pointer_.eligibleForClick && pressed_ && HandlerObject<PointerClickHandler>(over) == pressed_.Get()) {
    // Set before the calls, so LastClicked already answers inside OnPointerClick.
    clicked_ = pressed_;
    Execute<PointerClickHandler>(pressed_, [this](PointerClickHandler& h) { h.OnPointerClick(pointer_); });
  }
  if (pointer_.dragging) Execute<DragHandler>(drag_, [this](DragHandler& h) { h.OnEndDrag(pointer_); });
  CancelPointer();
}

// Sends no events, and leaves clicked_ alone so that LastClicked lasts until the next press.
void EventSystem::CancelPointer() {
  pointerDown_ = false;
  pointer_.dragging = false;
  pointer_.eligibleForClick = false;
  pressed_.Reset();
  drag_.Reset();
}

void EventSystem::OnEnable() { GetScene().System<EnabledEventSystems>().list.push_back(this); }

void EventSystem::OnDisable() {
  std::erase_if(GetScene().System<EnabledEventSystems>().list,
                [this](const Ref<EventSystem>& es) { return !es || es.Get() == this; });
  // A control held at this moment hears its release, but gets no click.
  Execute<PointerDownHandler>(pressed_, [this](PointerDownHandler& h) { h.OnPointerUp(pointer_); });
  CancelPointer();
}

}  // namespace engine::ui
