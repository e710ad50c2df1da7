#pragma once
// The cover over the board: two curtain halves that slide apart from their anchors by a distance
// (position 0 is closed; the right half goes to +distance, the left to -distance). Slides run on
// real time and never stop each other unless Open asks for it.
#include <functional>

#include "engine/core/Component.h"
#include "engine/render/Animator.h"
#include "engine/ui/RectTransform.h"

class CoverController : public engine::Component {
 public:
  using Callback = std::function<void()>;

  static constexpr float kSlideSeconds = 0.5f;
  static constexpr float kOpenDelaySeconds = 0.2f;  // game time

  void OpenFull();
  void OpenThreeFourth();
  void OpenHalf();
  // Sets the animators' "Open" to 1; 0.2 s of game time later stops the slides where they stand,
  // opens half way and calls the pending callback once. A second Open before then replaces the
  // pending callback.
  void Open(Callback callback);

  engine::render::Animator* leftAnimator = nullptr;
  engine::render::Animator* rightAnimator = nullptr;
  engine::ui::RectTransform* leftRectCover = nullptr;
  engine::ui::RectTransform* rightRectCover = nullptr;
  float movePos = 490;         // half open, UI units
  float threeFourthPos = 700;  // three-quarters open, UI units
  float fullPos = 1400;        // fully open, UI units
  Callback onCompleteOpen;

 protected:
  // Each half takes the cover width of the screen, keeping its height.
  void Start() override;

 private:
  void SlideTo(float distance);
  engine::Routine OpenAfterDelay();
};
