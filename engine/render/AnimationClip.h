#pragma once
// Keyframed values applied to a scene object over time: each track interpolates a Vec3 linearly
// between its keys (held before the first and after the last) and hands it to its setter.
#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

namespace engine::render {

struct Keyframe {
  float time = 0;  // seconds from the clip's start
  Vec3 value{0, 0, 0};
};

struct AnimationTrack {
  std::vector<Keyframe> keys;  // in increasing time
  std::function<void(SceneObject&, Vec3)> apply;

  Vec3 Evaluate(float seconds) const;
  float Length() const { return keys.empty() ? 0 : keys.back().time; }

  static AnimationTrack LocalPosition(std::vector<Keyframe> keys);
  static AnimationTrack LocalEulerAngles(std::vector<Keyframe> keys);  // degrees
  static AnimationTrack LocalScale(std::vector<Keyframe> keys);
};

struct AnimationClip {
  std::vector<AnimationTrack> tracks;
  float Length() const;  // seconds: the longest track
  void Apply(SceneObject& object, float seconds) const;
};

}  // namespace engine::render
