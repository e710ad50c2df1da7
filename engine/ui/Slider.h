#pragma once
// A value in a range that the player drags. Setting the value clamps it (and rounds it with whole
// numbers) and raises onValueChanged only when the stored value changes. A press on the track
// jumps the value there; a press on the handle keeps the handle's grip while dragging.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Slider final : public Selectable, public DragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Direction direction = Direction::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Ref<RectTransform> fillRect;    // stretched from the start to the value
  Ref<RectTransform> handleRect;  // placed at the value; its parent is the track
  Event<float> onValueChanged;

  float Value() const { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float NormalizedValue() const;
  void SetNormalizedValue(float normalized);
  // The screen point that stands for `value` on the track (where a pointer would put it).
  Vec2 ScreenPointForValue(float value) const;

  void OnPointerDown(const PointerEventData& e) override;
  bool UsesDragThreshold() const override { return false; }
  void OnDrag(const PointerEventData& e) override;

 protected:
  void Awake() override { UpdateVisuals(); }

 private:
  float Clamped(float value) const;
  RectTransform* Track() const;
  int AxisIndex() const;
  bool Reversed() const;
  void UpdateDrag(Vec2 screen);
  void UpdateVisuals();

  float value_ = 0;
  Vec2 grip_{0, 0};  // UI units from the handle's centre where it was grabbed
};

}  // namespace engine::ui
