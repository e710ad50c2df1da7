#pragma once
// The camera rig of the main scene: an object "CameraRig" carrying the main camera (tagged
// "MainCamera", perspective) that looks at the board's place at the origin, and the scene's
// directional light. The camera's own controller moves the camera later; the pose here is only
// where it starts.
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

struct CameraPose {
  engine::Vec3 position{0, 11, -8.5f};  // world units, above and in front of the board
  engine::Vec3 target{0, 0, 0};         // the point looked at
  float fieldOfView = 45;               // vertical, degrees
};

// Turns `transform` to look from where it stands at `target`, its up as close to +y as it can.
void LookAt(engine::Transform& transform, engine::Vec3 target);

engine::render::Camera* BuildCameraRig(engine::Scene& scene, const CameraPose& pose = {});
void BuildLight(engine::Scene& scene);
