#pragma once
// A curved flight of an object to a point on the screen: constructing one starts it. The object
// follows a cubic Bezier curve whose both middle points are one control point beside its start,
// re-based every frame on where the object stands, and arrives when its progress t, advanced by
// the scaled frame time over the duration, reaches 1 (t is not clamped). The flight runs as a
// routine of the game manager, so it goes on whatever happens to the screen or to the object's
// activity; it ends quietly if the object is destroyed.
#include <functional>

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
namespace render {
class Camera;
}
}  // namespace engine

class DoMoveTransform {
 public:
  using Callback = std::function<void()>;

  // To `endPosition` in screen pixels, over `time` seconds, converted by `camera` (the main
  // camera when null); `onComplete` runs once, one frame after the arrival.
  DoMoveTransform(engine::SceneObject& start, engine::Vec3 endPosition, float time, engine::render::Camera* camera,
                  Callback onComplete);
  // The same, aiming at the screen point that `end`'s position stands for.
  DoMoveTransform(engine::SceneObject& start, engine::SceneObject& end, float time, engine::render::Camera* camera,
                  Callback onComplete);
};
