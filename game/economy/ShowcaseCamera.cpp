/*
 * Recomputes the camera's vertical field of view every frame, so a changed screen shape takes
 * effect at once.
 */
#include "game/economy/ShowcaseCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

float ShowcaseCamera::FieldOfViewFor(float aspect) const {
  const engine::Transform& eye = GetTransform();
  const engine::Quat toCamera = glm::inverse(eye.Rotation());
  float tangent = std::tan(glm::radians(baseFieldOfView) / 2);
  for (const engine::Vec3& point : keepInView) {
    const engine::Vec3 local = toCamera * (point - eye.Position());
    if (local.z <= 0) continue;  // behind the camera: no angle shows it
    // Tangents of the half angle are compared; dividing by aspect turns a sideways offset into its
    // vertical equal. At aspect 2, a local point (4, 1, 4) needs 0.26 vertically and 0.52
    // sideways, so the base 50 degrees (0.47) widens to about 55.
    tangent = std::max({tangent, margin * std::abs(local.y) / local.z, margin * std::abs(local.x) / local.z / aspect});
  }
  return glm::degrees(2 * std::atan(tangent));
}

void ShowcaseCamera::LateUpdate() {
  if (auto* camera = GetComponent<engine::render::Camera>()) camera->fieldOfView = FieldOfViewFor(camera->Aspect());
}
