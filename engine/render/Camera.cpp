/*
 * Converts points between world, viewport and screen space and builds picking rays, from the
 * camera's transform, its lens fields and the screen size. The matrices and the pixel rectangle
 * are computed afresh on each call, so changed fields take effect at once. Enabled cameras sit in
 * their scene's RenderRegistry, where Main looks for the tagged one.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Context.h"
#include "engine/render/RenderRegistry.h"

namespace engine::render {
namespace {
Camera* MainIn(Scene* scene) {
  if (!scene) return nullptr;
  auto* registry = scene->FindSystem<RenderRegistry>();
  if (!registry) return nullptr;
  for (Camera* camera : registry->Cameras())
    if (camera->GetObject().Tag() == "MainCamera") return camera;
  return nullptr;
}
}  // namespace

Camera* Camera::Main(Context& ctx) {
  if (Camera* camera = MainIn(ctx.ActiveScene())) return camera;
  return MainIn(&ctx.PersistentScene());
}

// Add and Remove must stay paired, or the registry would keep a pointer to a disabled camera.
void Camera::OnEnable() { GetScene().System<RenderRegistry>().Add(this); }
void Camera::OnDisable() { GetScene().System<RenderRegistry>().Remove(this); }

Rect Camera::PixelRect() const {
  const Screen& screen = GetContext().GetScreen();
  // Both edges are clamped, not the size, so a rectangle partly off the screen is cut: x 0.75 with
  // width 0.5 leaves a quarter of the screen's width.
  float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
  float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
  return {x0 * screen.width, y0 * screen.height, (x1 - x0) * screen.width, (y1 - y0) * screen.height};
}

int Camera::PixelWidth() const { return static_cast<int>(std::lround(PixelRect().width)); }
int Camera::PixelHeight() const { return static_cast<int>(std::lround(PixelRect().height)); }

float Camera::Aspect() const {
  Rect r = PixelRect();
  // A rectangle without height gives 1 instead of a division by zero, which keeps the projection
  // finite.
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Mat4 Camera::WorldToCameraMatrix() const {
  const Transform& t = GetTransform();
  Mat4 cameraToWorld = glm::translate(Mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
  return glm::inverse(cameraToWorld);
}

Mat4 Camera::ProjectionMatrix() const {
  float aspect = Aspect();
  if (orthographic)
    return glm::orthoLH_NO(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize, orthographicSize,
                           nearClipPlane, farClipPlane);
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  Vec4 view = WorldToCameraMatrix() * Vec4(world, 1.0f);
  Vec4 clip = ProjectionMatrix() * view;
  // In perspective, w is 0 for points level with the camera; the tiny divisor avoids dividing by
  // zero and throws them far outside the viewport.
  float w = clip.w != 0 ? clip.w : 1e-20f;
  // Returns view depth rather than clip depth, so ViewportToWorldPoint can take the result back.
  // In perspective, points behind the camera come out mirrored with a negative z, so check z
  // before using x and y.
  return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, view.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  float nx = viewport.x * 2 - 1, ny = viewport.y * 2 - 1, z = viewport.z;
  Vec3 local;
  if (orthographic) {
    local = {nx * orthographicSize * Aspect(), ny * orthographicSize, z};
  } else {
    // Half the visible height at distance z: 60 degrees at z = 10 gives about 5.77.
    float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f) * z;
    local = {nx * halfHeight * Aspect(), ny * halfHeight, z};
  }
  const Transform& t = GetTransform();
  return t.Position() + t.Rotation() * local;
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
  Rect r = PixelRect();
  return {r.width > 0 ? (screen.x - r.x) / r.width : 0, r.height > 0 ? (screen.y - r.y) / r.height : 0, screen.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
  Rect r = PixelRect();
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vec3 viewport) const {
  Vec3 origin = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  // Orthographic rays are parallel; only their origins differ.
  if (orthographic) return {origin, GetTransform().Forward()};
  // A second point one unit deeper gives the direction, and works even with a near plane at 0,
  // where both rays' ends would otherwise meet at the camera.
  Vec3 far = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane + 1});
  return {origin, glm::normalize(far - origin)};
}

Ray Camera::ScreenPointToRay(Vec3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace engine::render
