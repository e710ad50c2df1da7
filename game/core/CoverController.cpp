/*
 * Moves two curtain halves by tweening their anchored x to opposite values. The direct opens go
 * straight to SlideTo, while Open stores a callback, sets the animators and leaves the slide to
 * the OpenAfterDelay routine.
 */
#include "game/core/CoverController.h"

#include <utility>

#include "engine/tween/Shortcuts.h"
#include "game/core/UIHelper.h"

void CoverController::Start() {
  for (engine::ui::RectTransform* half : {leftRectCover, rightRectCover})
    if (half) half->SetSizeWithCurrentAnchors(engine::ui::Axis::Horizontal, UIHelper::coverWidth());
}

void CoverController::SlideTo(float distance) {
  // With a distance of 490 the right half goes to x = 490 and the left to -490; each keeps its y.
  engine::tween::AnchorPos(*rightRectCover, {distance, rightRectCover->AnchoredPosition().y}, kSlideSeconds)
      .SetUnscaled();
  engine::tween::AnchorPos(*leftRectCover, {-distance, leftRectCover->AnchoredPosition().y}, kSlideSeconds)
      .SetUnscaled();
}

void CoverController::OpenFull() { SlideTo(fullPos); }

void CoverController::OpenThreeFourth() { SlideTo(threeFourthPos); }

void CoverController::OpenHalf() { SlideTo(movePos); }

void CoverController::Open(Callback callback) {
  onCompleteOpen = std::move(callback);
  leftAnimator->SetInteger("Open", 1);
  rightAnimator->SetInteger("Open", 1);
  StartRoutine(OpenAfterDelay());
}

engine::Routine CoverController::OpenAfterDelay() {
  co_await engine::WaitForSeconds{kOpenDelaySeconds};
  engine::tween::StopTweens(*leftRectCover);
  engine::tween::StopTweens(*rightRectCover);
  OpenHalf();
  // Taken out before the call, so that a callback that opens again keeps its own callback.
  Callback pending = std::exchange(onCompleteOpen, nullptr);
  // Runs as soon as the half-open slide has been started, not when it ends.
  if (pending) pending();
}
