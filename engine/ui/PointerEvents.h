#pragma once
// What the event system tells the controls under the pointer, and the roles a component takes
// to be told. The event system looks for each role from the object under the pointer upwards,
// so a label inside a button hands the press to the button.
#include "engine/core/Math.h"

namespace engine::input {
class Input;
}

namespace engine::ui {

class EventSystem;

struct PointerEventData {
  Vec2 position{0, 0};       // screen pixels
  Vec2 delta{0, 0};          // pixels moved since the last frame
  Vec2 pressPosition{0, 0};  // where the press began
  bool dragging = false;
  bool eligibleForClick = false;
  EventSystem* eventSystem = nullptr;
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};

// Told when a press and its release happened over it.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& e) = 0;
};

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  // False: the drag starts with the first movement instead of after the drag threshold.
  virtual bool UsesDragThreshold() const { return true; }
  virtual void OnBeginDrag(const PointerEventData& /*e*/) {}
  virtual void OnDrag(const PointerEventData& e) = 0;
  virtual void OnEndDrag(const PointerEventData& /*e*/) {}
};

// The one selected object (keyboard focus) hears when it gains and loses the selection, and is
// updated every frame while it has it.
class SelectHandler {
 public:
  virtual ~SelectHandler() = default;
  virtual void OnSelect() {}
  virtual void OnDeselect() {}
  virtual void OnUpdateSelected(const input::Input& /*input*/) {}
};

}  // namespace engine::ui
