/*
 * Polls the frame's input and raises events: a mouse press invokes OnClickDown before OnTap, while
 * a touch raises OnTap only in its Began phase.
 */
#include "game/play/InputController.h"

#include "engine/input/Input.h"

void InputController::Update() {
  const engine::input::Input& input = engine::input::Input::Of(GetContext());
  if (input.GetMouseButtonDown(0)) {
    OnClickDown.Invoke();
    OnTap.Invoke(engine::Vec3(input.MousePosition(), 0));
  }
  if (input.GetMouseButtonUp(0)) OnClickUp.Invoke();
  for (const engine::input::Touch& touch : input.Touches())
    if (touch.phase == engine::input::TouchPhase::Began) OnTap.Invoke(engine::Vec3(touch.position, 0));
}
