/*
 * Creates the camera rig and the directional light, and turns the camera towards its target. The
 * pose is applied once, while building. The aim is worked out from the camera's world position, so
 * that position has to be set first.
 */
#include "game/scenes/CameraRig.h"

#include <cmath>

#include "engine/render/Light.h"

// With the default pose, d is (0, -11, 8.5): yaw is 0 and pitch is atan2(11, 8.5), about 52
// degrees downwards.
void LookAt(engine::Transform& transform, engine::Vec3 target) {
  engine::Vec3 d = target - transform.Position();
  float flat = std::sqrt(d.x * d.x + d.z * d.z);
  // A target at the transform's own position gives no direction, so the rotation is kept.
  if (flat == 0 && d.y == 0) return;
  float yaw = glm::degrees(std::atan2(d.x, d.z));
  float pitch = glm::degrees(std::atan2(-d.y, flat));  // positive looks down
  transform.SetEulerAngles({pitch, yaw, 0});
}

engine::render::Camera* BuildCameraRig(engine::Scene& scene, const CameraPose& pose) {
  engine::SceneObject* rig = scene.CreateObject("CameraRig");
  engine::SceneObject* object = scene.CreateObject("Main Camera", rig);
  object->SetTag("MainCamera");
  auto* camera = object->AddComponent<engine::render::Camera>();
  camera->fieldOfView = pose.fieldOfView;
  camera->backgroundColor = {0.09f, 0.06f, 0.05f, 1};  // a dim room behind the table
  object->GetTransform().SetPosition(pose.position);
  LookAt(object->GetTransform(), pose.target);
  return camera;
}

void BuildLight(engine::Scene& scene) {
  engine::SceneObject* object = scene.CreateObject("Directional Light");
  auto* light = object->AddComponent<engine::render::Light>();
  light->color = {1.0f, 0.96f, 0.88f, 1};  // warm, as a lamp over a table
  object->GetTransform().SetEulerAngles({55, -25, 0});
}
