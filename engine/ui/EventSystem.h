#pragma once
// Turns the pointer of the Input service into presses, clicks and drags of the controls under
// it, and keeps the one selected control (keyboard focus). One per scene; it works in its
// Update, and lays out the canvases there first.
//
// The pointer is the primary mouse button and the mouse position, which the first touch also
// drives. A press goes to the top-most graphic that catches touches under the pointer and from
// there up to the first object that handles presses; the release clicks that object only when
// the object under the pointer at the release hands clicks to the same one. Moving beyond the
// drag threshold starts a drag of the first object up from the pressed graphic that handles
// drags; a drag that starts on another object than the pressed one cancels the press (a list
// dragged by a button does not click the button). Each event goes to every active and enabled
// component of the object that takes its role, in component order.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

class EventSystem final : public Component {
 public:
  float pixelDragThreshold = 10;  // pixels

  // The first enabled event system of the scene, or none.
  static EventSystem* Current(const Scene& scene);

  // The objects of the graphics under `screen` that catch touches, top-most first.
  std::vector<SceneObject*> RaycastAll(Vec2 screen) const;
  // The same, of the graphics under `canvas` only (that canvas's raycaster).
  std::vector<SceneObject*> Raycast(const Component& canvas, Vec2 screen) const;
  // Whether the pointer is over a graphic that catches touches.
  bool IsPointerOverGameObject() const;
  // The object a press at `screen` would go to (the first one up from the top-most graphic there
  // that handles presses or clicks), or none; `top` receives that graphic's object.
  SceneObject* PressTargetAt(Vec2 screen, SceneObject** top = nullptr) const;

  Component* Selected() const { return selected_.Get(); }
  // Selects `component` (a SelectHandler) or nothing; the old one hears OnDeselect first.
  void SetSelected(Component* component);
  // The object holding the press in progress, or none.
  SceneObject* PressedObject() const { return pressed_.Get(); }
  // The object the last release clicked, or none; every press clears it.
  SceneObject* LastClicked() const { return clicked_.Get(); }

 protected:
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Press();
  void Move();
  void Release();
  void CancelPointer();

  PointerEventData pointer_;
  bool pointerDown_ = false;
  Ref<SceneObject> pressed_;  // handles presses or clicks
  Ref<SceneObject> drag_;     // handles drags
  Ref<SceneObject> clicked_;  // handles clicks
  Ref<Component> selected_;   // a SelectHandler
};

}  // namespace engine::ui
