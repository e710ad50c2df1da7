/*
 * Turns a screen target into a world-space curve and moves the object along it, frame by frame.
 * Both constructors hand over to Start, which picks the camera and control point and gives the Fly
 * routine to the game manager. Nothing is kept in the DoMoveTransform itself, so a temporary is
 * enough.
 */
#include "game/rewards/DoMoveTransform.h"

#include <string>
#include <utility>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/time/Routine.h"
#include "game/core/GameManager.h"
#include "game/core/Utils.h"

namespace {

// If the object is destroyed on the way, the loop ends and onComplete is never called.
engine::Routine Fly(engine::Ref<engine::SceneObject> object, engine::Vec3 end, engine::Vec3 control, float duration,
                    DoMoveTransform::Callback onComplete) {
  const engine::Time& time = object->GetScene().GetContext().GetTime();
  float t = 0;
  while (object) {
    if (t >= 1) {
      if (onComplete) std::exchange(onComplete, nullptr)();
      co_return;
    }
    // With a duration of 1 and frames of 0.25 seconds, t reaches 1 on the fourth step; the pass
    // after that completes the flight.
    t = duration > 0 ? t + time.DeltaTime() / duration : 1;  // no time to take: straight there
    engine::Transform& transform = object->GetTransform();
    transform.SetPosition(Common::Utils::ApplyBezierCurve(transform.Position(), control, control, end, t));
    co_await engine::NextFrame{};
  }
}

void Start(engine::SceneObject& start, engine::Vec3 endPosition, float time, engine::render::Camera* camera,
           DoMoveTransform::Callback onComplete) {
  engine::Context& context = start.GetScene().GetContext();
  if (!camera) camera = engine::render::Camera::Main(context);
  GameManager* host = GameManager::instance();
  if (!camera || !host) {
    engine::LogError(std::string("a flight of ") + start.Name() + " has no " + (camera ? "game manager" : "camera") +
                     " to run with: it lands at once");
    // The callback runs before the constructor returns, and the object has not moved.
    if (onComplete) onComplete();
    return;
  }
  engine::Vec3 end = camera->ScreenToWorldPoint(endPosition);
  end.z = 0;
  const engine::Vec3 from = start.GetTransform().Position();
  const engine::Vec3 r = context.GetRandom().InsideUnitSphere();
  // The random point lies within a unit sphere, so the control point is at most 2 units from the
  // start in x and y.
  const engine::Vec3 control{from.x + 2 * r.x, from.y + 2 * r.y, 0};
  host->StartRoutine(Fly(engine::Ref<engine::SceneObject>(&start), end, control, time, std::move(onComplete)));
}

}  // namespace

DoMoveTransform::DoMoveTransform(engine::SceneObject& start, engine::Vec3 endPosition, float time,
                                 engine::render::Camera* camera, Callback onComplete) {
  Start(start, endPosition, time, camera, std::move(onComplete));
}

DoMoveTransform::DoMoveTransform(engine::SceneObject& start, engine::SceneObject& end, float time,
                                 engine::render::Camera* camera, Callback onComplete) {
  // The target's position is read once, here; moving it later does not bend the flight.
  Start(start, end.GetTransform().Position(), time, camera, std::move(onComplete));
}
