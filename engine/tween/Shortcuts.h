#pragma once
// Tweens of the engine's objects. Each reads its start value when it starts (after its delay)
// and belongs to its target: StopTweens(target) stops it and the target's death ends it. The
// tweens of a Transform and of the RectTransform on the same object share one target, so that
// stopping either stops moves, slides, turns and scales alike.
#include <functional>

#include "engine/core/Context.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::tween {

// Shortest: turns the short way to the end rotation. Beyond360: turns through the Euler angles
// from the start's to the given ones, so (0, 0, 720) is two whole turns.
enum class RotateMode { Shortest, Beyond360 };

TweenHandle Move(Transform& target, Vec3 worldPosition, float seconds);
TweenHandle MoveLocal(Transform& target, Vec3 localPosition, float seconds);
TweenHandle AnchorPos(ui::RectTransform& target, Vec2 anchoredPosition, float seconds);
TweenHandle Rotate(Transform& target, Vec3 worldEulerDegrees, float seconds, RotateMode mode = RotateMode::Shortest);
TweenHandle RotateLocal(Transform& target, Vec3 localEulerDegrees, float seconds,
                        RotateMode mode = RotateMode::Shortest);
TweenHandle Scale(Transform& target, Vec3 localScale, float seconds);
TweenHandle Scale(Transform& target, float uniformScale, float seconds);
TweenHandle Fade(ui::CanvasGroup& target, float alpha, float seconds);
TweenHandle Fade(ui::Graphic& target, float alpha, float seconds);
TweenHandle ColorTo(ui::Graphic& target, Color color, float seconds);
// A float through a getter and a setter (no target unless one is set on the handle).
TweenHandle To(Context& context, std::function<float()> get, std::function<void(float)> set, float to, float seconds);
// Calls `step` every frame with the value rounded to the nearest integer, `to` at the end.
TweenHandle Counter(Context& context, int from, int to, float seconds, std::function<void(int)> step);
// Shakes the local position (strength in local units) or the local rotation (strength in
// degrees) along a ShakePath; it ends exactly at the start. The ease does not apply.
TweenHandle ShakePosition(Transform& target, float seconds, Vec3 strength, int vibrato = 10, float randomness = 90,
                          bool fadeOut = true);
TweenHandle ShakePosition(Transform& target, float seconds, float strength, int vibrato = 10, float randomness = 90,
                          bool fadeOut = true);
TweenHandle ShakeRotation(Transform& target, float seconds, Vec3 strength, int vibrato = 10, float randomness = 90,
                          bool fadeOut = true);
TweenHandle ShakeRotation(Transform& target, float seconds, float strength, int vibrato = 10, float randomness = 90,
                          bool fadeOut = true);

// Stops every running tween of the target: where they stand and without callbacks, or, with
// complete, at their ends with their callbacks. Returns how many were stopped.
int StopTweens(const Transform& target, bool complete = false);
int StopTweens(const ui::RectTransform& target, bool complete = false);
int StopTweens(const Object& target, bool complete = false);  // any other target

// Whether a tween of the target runs that will end (an endless loop does not count): the target
// is still on its way somewhere.
bool IsSettling(const Transform& target);
bool IsSettling(const Object& target);  // any other target

}  // namespace engine::tween
