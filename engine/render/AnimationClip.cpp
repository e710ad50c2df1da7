/*
 * Samples keyframes at a given time and hands the result to each track's setter. The three
 * factories tie a track to the local position, angles or scale of an object; a clip samples its
 * tracks in list order at the same time.
 */
#include "engine/render/AnimationClip.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace engine::render {

Vec3 AnimationTrack::Evaluate(float seconds) const {
  if (keys.empty()) return {0, 0, 0};
  if (seconds <= keys.front().time) return keys.front().value;
  if (seconds >= keys.back().time) return keys.back().value;
  // Finds the first key later than the time. The two checks above ensure that it and the key
  // before it exist. With keys at 0 and 2 seconds, 0.5 gives t = 0.25.
  auto next = std::upper_bound(keys.begin(), keys.end(), seconds,
                               [](float t, const Keyframe& k) { return t < k.time; });
  auto prev = next - 1;
  float span = next->time - prev->time;
  float t = span > 0 ? (seconds - prev->time) / span : 1;
  return prev->value + (next->value - prev->value) * t;
}

AnimationTrack AnimationTrack::LocalPosition(std::vector<Keyframe> keys) {
  return {std::move(keys), [](SceneObject& o, Vec3 v) { o.GetTransform().SetLocalPosition(v); }};
}

AnimationTrack AnimationTrack::LocalEulerAngles(std::vector<Keyframe> keys) {
  return {std::move(keys), [](SceneObject& o, Vec3 v) { o.GetTransform().SetLocalEulerAngles(v); }};
}

AnimationTrack AnimationTrack::LocalScale(std::vector<Keyframe> keys) {
  return {std::move(keys), [](SceneObject& o, Vec3 v) { o.GetTransform().SetLocalScale(v); }};
}

float AnimationClip::Length() const {
  float length = 0;
  for (const AnimationTrack& t : tracks) length = std::max(length, t.Length());
  return length;
}

void AnimationClip::Apply(SceneObject& object, float seconds) const {
  // Tracks shorter than the clip hold their last value; one without a setter is skipped.
  for (const AnimationTrack& t : tracks)
    if (t.apply) t.apply(object, t.Evaluate(seconds));
}

}  // namespace engine::render
