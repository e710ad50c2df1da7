#pragma once
// Turns the frame's mouse and touch input into the events the play code listens to.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

class InputController : public engine::Component {
 public:
  engine::Event<> OnClickDown;            // the primary button (or the first touch) went down
  engine::Event<> OnClickUp;              // the primary button went up
  engine::Event<> OnReset;                // raised by the turn and the game manager, never here
  engine::Event<engine::Vec3> OnTap;      // screen pixels (z 0) of every press and every new touch

 protected:
  void Update() override;
};
