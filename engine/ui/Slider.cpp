/*
 * Converts pointer positions to a value, and the value to anchors of the fill and the handle.
 * UpdateDrag finds the fraction along the track and passes it through SetNormalizedValue to
 * SetValue, which stores it and moves the parts before listeners are told. Direction matters only
 * at the screen side: it picks the axis and flips the fraction, while the normalized value always
 * runs from minValue to maxValue.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine::ui {

float Slider::Clamped(float value) const {
  // std::clamp needs ordered bounds, and minValue may be the larger one.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  float v = std::clamp(value, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float value) {
  float v = Clamped(value);
  // Compared after clamping, so dragging on past an end raises no further events.
  if (v == value_) return;
  SetValueWithoutNotify(v);
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
  value_ = Clamped(value);
  UpdateVisuals();
}

float Slider::NormalizedValue() const {
  if (maxValue == minValue) return 0;
  // A descending range works too: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
  SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

int Slider::AxisIndex() const {
  return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

RectTransform* Slider::Track() const {
  for (const Ref<RectTransform>* part : {&handleRect, &fillRect})
    if (RectTransform* r = part->Get())
      if (RectTransform* parent = r->ParentRect()) return parent;
  return GetComponent<RectTransform>();
}

void Slider::UpdateVisuals() {
  int axis = AxisIndex();
  float n = NormalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    // At n = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed. The other axis keeps its
    // anchors.
    fill->anchorMin[axis] = Reversed() ? 1 - n : 0;
    fill->anchorMax[axis] = Reversed() ? 1 : n;
    fill->Refresh();
  }
  if (RectTransform* handle = handleRect.Get()) {
    handle->anchorMin[axis] = handle->anchorMax[axis] = Reversed() ? 1 - n : n;
    handle->Refresh();
  }
}

Vec2 Slider::ScreenPointForValue(float value) const {
  RectTransform* track = Track();
  if (!track) return {0, 0};
  float n = maxValue == minValue ? 0 : std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
  if (Reversed()) n = 1 - n;
  Rect r = track->LocalRect();
  Vec2 local = r.Center();
  int axis = AxisIndex();
  local[axis] = (axis == 0 ? r.x : r.y) + n * (axis == 0 ? r.width : r.height);
  Vec4 p = track->GetTransform().LocalToWorldMatrix() * Vec4(local, 0, 1);
  return {p.x, p.y};
}

void Slider::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  // Cleared so that an earlier grab does not offset a press on the track.
  grip_ = {0, 0};
  RectTransform* handle = handleRect.Get();
  if (handle && handle->ContainsScreenPoint(e.position)) {
    // UpdateDrag subtracts this offset, so a handle grabbed off-centre does not jump when the drag
    // begins.
    grip_ = handle->ScreenToLocal(e.position) - handle->LocalRect().Center();
    return;
  }
  UpdateDrag(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  UpdateDrag(e.position);
}

void Slider::UpdateDrag(Vec2 screen) {
  RectTransform* track = Track();
  if (!track) return;
  Rect r = track->LocalRect();
  int axis = AxisIndex();
  float size = axis == 0 ? r.width : r.height;
  if (size <= 0) return;
  // LocalRect is relative to the pivot: a 200-wide track with a centred pivot starts at -100, so
  // local x = 50 with no grip gives 150 / 200 = 0.75.
  float along = (track->ScreenToLocal(screen) - grip_)[axis] - (axis == 0 ? r.x : r.y);
  float n = std::clamp(along / size, 0.0f, 1.0f);
  SetNormalizedValue(Reversed() ? 1 - n : n);
}

}  // namespace engine::ui
