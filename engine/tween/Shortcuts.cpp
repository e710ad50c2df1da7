/*
 * Turns calls such as Move, Fade or ShakePosition into Tween objects and hands them to the
 * context's Tweener. Each tween gets a key, an owner, a duration, a callback that records the
 * start value and one that writes the value for a given progress. The two callbacks share the
 * start value through a shared_ptr, and the first must run before the second. StopTweens and
 * IsSettling later look tweens up by the same key, so creation and lookup must agree on KeyOf.
 */
#include "engine/tween/Shortcuts.h"

#include <cmath>
#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Shake.h"
#include "engine/tween/Tweener.h"

namespace engine::tween {
namespace {
// Not clamped: from 0 to 10, t = 1.1 gives 11, which lets overshooting eases pass the end value.
template <class T>
T Lerp(const T& a, const T& b, float t) {
  return a * (1 - t) + b * t;  // exactly b at t = 1
}

// Blends each channel, alpha included, through the template above.
Color Lerp(const Color& a, const Color& b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

Context& ContextOf(const Transform& t) { return t.GetObject().GetScene().GetContext(); }
Context& ContextOf(const Component& c) { return c.GetContext(); }

const void* KeyOf(const Transform& t) { return &t; }
// Taking the address through Object gives one key per object, whatever derived type the caller
// holds, so a tween made from a ui::Graphic is found again through a plain Object.
const void* KeyOf(const Object& o) { return &o; }

// A tween from the value `get` reads at the start to `to`, written through `set`.
template <class T, class Target>
TweenHandle Between(Target& target, const Object& owner, std::function<T()> get, std::function<void(const T&)> set,
                    T to, float seconds) {
  // Shared because each callback keeps its own copy of its captures; a plain value would leave the
  // writer with a start that was never filled in. The start is read when the first callback runs,
  // not when the tween is created. The getters and setters passed in hold the target by reference,
  // so they must not run after it is gone.
  auto from = std::make_shared<T>();
  auto tween = std::make_shared<Tween>(
      KeyOf(target), &owner, seconds, [from, get] { *from = get(); },
      [from, set, to](float p) { set(Lerp(*from, to, p)); });
  return Tweener::Of(ContextOf(target)).Add(std::move(tween));
}

// Shared by Rotate and RotateLocal; `local` picks which rotation is both read and written, so
// start and end are in the same space.
TweenHandle Turn(Transform& target, Vec3 euler, float seconds, RotateMode mode, bool local) {
  auto get = [&target, local] { return local ? target.LocalRotation() : target.Rotation(); };
  auto set = [&target, local](Quat q) { local ? target.SetLocalRotation(q) : target.SetRotation(q); };
  struct From {
    Quat rotation;
    Vec3 euler;
  };
  auto from = std::make_shared<From>();
  Quat end = EulerToQuat(euler);
  auto tween = std::make_shared<Tween>(
      KeyOf(target), &target.GetObject(), seconds,
      [from, get] {
        from->rotation = get();
        // Kept beside the quaternion for the modes that blend angles; a quaternion alone cannot
        // tell a full turn from none.
        from->euler = QuatToEuler(from->rotation);
      },
      [from, set, end, euler, mode](float p) {
        // From p = 1 on the precomputed end is written, free of blending error. Before that,
        // Shortest takes the shorter arc, while other modes blend each angle: from 0 to 360
        // degrees about one axis, p = 0.5 gives 180, where Shortest would stay in place.
        if (p >= 1) set(end);
        else if (mode == RotateMode::Shortest) set(glm::slerp(from->rotation, end, p));
        else set(EulerToQuat(Lerp(from->euler, euler, p)));
      });
  return Tweener::Of(ContextOf(target)).Add(std::move(tween));
}

// A shake of a local value: `write(start, offset)` places it; at the end the start comes back.
template <class T>
TweenHandle Shake(Transform& target, float seconds, Vec3 strength, int vibrato, float randomness, bool fadeOut,
                  std::function<T()> read, std::function<void(const T& start, Vec3 offset)> write,
                  std::function<void(const T&)> restore) {
  Tweener& tweener = Tweener::Of(ContextOf(target));
  auto start = std::make_shared<T>();
  // The path is drawn at creation, but the start value is read only when the first callback runs.
  auto path = std::make_shared<ShakePath>(tweener.GetRandom(), seconds, strength, vibrato, randomness, fadeOut);
  auto tween = std::make_shared<Tween>(
      KeyOf(target), &target.GetObject(), seconds, [start, read] { *start = read(); },
      [start, path, write, restore](float p) { p >= 1 ? restore(*start) : write(*start, path->At(p)); });
  // ShakePath already spaces its points evenly and does its own fading; an ease would bunch them
  // together.
  tween->easeApplies = false;
  return tweener.Add(std::move(tween));
}
}  // namespace

// Start and end are world positions, written anew at each step, so a parent that moves meanwhile
// does not shift the path. MoveLocal runs in the parent's space instead.
TweenHandle Move(Transform& target, Vec3 worldPosition, float seconds) {
  return Between<Vec3>(
      target, target.GetObject(), [&target] { return target.Position(); },
      [&target](const Vec3& p) { target.SetPosition(p); }, worldPosition, seconds);
}

TweenHandle MoveLocal(Transform& target, Vec3 localPosition, float seconds) {
  return Between<Vec3>(
      target, target.GetObject(), [&target] { return target.LocalPosition(); },
      [&target](const Vec3& p) { target.SetLocalPosition(p); }, localPosition, seconds);
}

// Keyed by the transform but owned by the RectTransform, so stopping the transform's tweens covers
// this one as well.
TweenHandle AnchorPos(ui::RectTransform& target, Vec2 anchoredPosition, float seconds) {
  return Between<Vec2>(
      target.GetTransform(), target, [&target] { return target.AnchoredPosition(); },
      [&target](const Vec2& p) { target.SetAnchoredPosition(p); }, anchoredPosition, seconds);
}

TweenHandle Rotate(Transform& target, Vec3 worldEulerDegrees, float seconds, RotateMode mode) {
  return Turn(target, worldEulerDegrees, seconds, mode, false);
}

TweenHandle RotateLocal(Transform& target, Vec3 localEulerDegrees, float seconds, RotateMode mode) {
  return Turn(target, localEulerDegrees, seconds, mode, true);
}

TweenHandle Scale(Transform& target, Vec3 localScale, float seconds) {
  return Between<Vec3>(
      target, target.GetObject(), [&target] { return target.LocalScale(); },
      [&target](const Vec3& s) { target.SetLocalScale(s); }, localScale, seconds);
}

// Applies to all three axes, z included.
TweenHandle Scale(Transform& target, float uniformScale, float seconds) {
  return Scale(target, Vec3(uniformScale), seconds);
}

TweenHandle Fade(ui::CanvasGroup& target, float alpha, float seconds) {
  return Between<float>(
      target, target, [&target] { return target.alpha; }, [&target](const float& a) { target.alpha = a; }, alpha,
      seconds);
}

TweenHandle Fade(ui::Graphic& target, float alpha, float seconds) {
  return Between<float>(
      target, target, [&target] { return target.Alpha(); }, [&target](const float& a) { target.SetAlpha(a); },
      alpha, seconds);
}

// Writes the whole color, so the target alpha must be given even when only the hue should change.
TweenHandle ColorTo(ui::Graphic& target, Color color, float seconds) {
  return Between<Color>(
      target, target, [&target] { return target.color; }, [&target](const Color& c) { target.color = c; }, color,
      seconds);
}

// Key and owner are null, and KeyOf never returns null, so no target stands for this tween;
// whatever `get` and `set` refer to must stay valid until it ends.
TweenHandle To(Context& context, std::function<float()> get, std::function<void(float)> set, float to,
               float seconds) {
  auto from = std::make_shared<float>();
  auto tween = std::make_shared<Tween>(
      nullptr, nullptr, seconds, [from, get] { *from = get(); },
      [from, set, to](float p) { set(Lerp(*from, to, p)); });
  return Tweener::Of(context).Add(std::move(tween));
}

TweenHandle Counter(Context& context, int from, int to, float seconds, std::function<void(int)> step) {
  auto tween = std::make_shared<Tween>(
      nullptr, nullptr, seconds, [] {},
      [from, to, step](float p) {
        // Computed in double because to - from can exceed int: from -2000000000 to 2000000000 is a
        // difference of 4000000000.
        double value = static_cast<double>(from) + (static_cast<double>(to) - from) * p;
        // From 0 to 10, p = 0.25 gives 2.5 and step(3). The step function is called at every
        // update, so it can receive the same number several times in a row.
        step(p >= 1 ? to : static_cast<int>(std::lround(value)));
      });
  return Tweener::Of(context).Add(std::move(tween));
}

TweenHandle ShakePosition(Transform& target, float seconds, Vec3 strength, int vibrato, float randomness,
                          bool fadeOut) {
  return Shake<Vec3>(
      target, seconds, strength, vibrato, randomness, fadeOut, [&target] { return target.LocalPosition(); },
      [&target](const Vec3& start, Vec3 offset) { target.SetLocalPosition(start + offset); },
      [&target](const Vec3& start) { target.SetLocalPosition(start); });
}

// Gives all three axes the same strength, so depth shakes too; pass a Vec3 with a zero z for a
// flat shake.
TweenHandle ShakePosition(Transform& target, float seconds, float strength, int vibrato, float randomness,
                          bool fadeOut) {
  return ShakePosition(target, seconds, Vec3(strength), vibrato, randomness, fadeOut);
}

TweenHandle ShakeRotation(Transform& target, float seconds, Vec3 strength, int vibrato, float randomness,
                          bool fadeOut) {
  return Shake<Quat>(
      target, seconds, strength, vibrato, randomness, fadeOut, [&target] { return target.LocalRotation(); },
      [&target](const Quat& start, Vec3 offset) { target.SetLocalRotation(start * EulerToQuat(offset)); },
      [&target](const Quat& start) { target.SetLocalRotation(start); });
}

TweenHandle ShakeRotation(Transform& target, float seconds, float strength, int vibrato, float randomness,
                          bool fadeOut) {
  return ShakeRotation(target, seconds, Vec3(strength), vibrato, randomness, fadeOut);
}

// Move, Rotate, Scale, AnchorPos and the shakes all use the transform's address as key, so this
// one call addresses them together.
int StopTweens(const Transform& target, bool complete) {
  return Tweener::Of(ContextOf(target)).Stop(KeyOf(target), complete);
}

// Without this overload the call would go to the Object version, whose key is the component's
// address, and miss the tweens AnchorPos filed under the transform.
int StopTweens(const ui::RectTransform& target, bool complete) { return StopTweens(target.GetTransform(), complete); }

namespace {
// The tweener of the target's context, when one was made.
Tweener* TweenerOf(const Object& target) {
  // Only a fallback: a component or scene object replaces it with its own context, so the lookup
  // does not depend on which context is current.
  Context* context = Context::Current();
  if (auto* component = dynamic_cast<const Component*>(&target)) context = &component->GetContext();
  if (auto* object = dynamic_cast<const SceneObject*>(&target)) context = &object->GetScene().GetContext();
  return context ? context->Find<Tweener>() : nullptr;
}
}  // namespace

int StopTweens(const Object& target, bool complete) {
  Tweener* tweener = TweenerOf(target);
  // Without a context or a tweener there is nothing to stop, and the result is 0.
  return tweener ? tweener->Stop(KeyOf(target), complete) : 0;
}

bool IsSettling(const Transform& target) {
  // Find can return null, which here means that nothing is settling.
  Tweener* tweener = ContextOf(target).Find<Tweener>();
  return tweener && tweener->Settling(KeyOf(target));
}

bool IsSettling(const Object& target) {
  Tweener* tweener = TweenerOf(target);
  return tweener && tweener->Settling(KeyOf(target));
}

}  // namespace engine::tween
