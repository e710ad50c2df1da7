#pragma once
// A camera component. Its math needs only the context's screen size, so conversions and rays
// work the same headless and windowed. Left-handed: the camera looks along its +z, y up; screen
// pixels have their origin at the bottom left, viewport coordinates run 0..1 over the camera's
// rectangle. Scale of the camera's object is ignored.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Ray.h"

namespace engine {
class Context;
}

namespace engine::render {

enum class CameraClear {
  SolidColor,  // colour and depth
  Depth,       // depth only: draws over the cameras before it
  Nothing
};

class Camera : public Component {
 public:
  bool orthographic = false;
  float fieldOfView = 60;        // vertical, degrees
  float orthographicSize = 5;    // half the visible height, world units
  float nearClipPlane = 0.3f;    // world units
  float farClipPlane = 1000;     // world units
  float depth = 0;               // lower depths draw first
  Rect rect{0, 0, 1, 1};         // viewport on the screen, 0..1
  CameraClear clearFlags = CameraClear::SolidColor;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  std::uint32_t cullingMask = 0xffffffffu;  // bit n draws objects on layer n

  // The first enabled camera on an active object tagged "MainCamera" (active scene first), or null.
  static Camera* Main(Context& ctx);

  Rect PixelRect() const;
  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;  // width / height of the pixel rectangle

  Mat4 WorldToCameraMatrix() const;
  Mat4 ProjectionMatrix() const;

  // z of a world point is returned as its distance in front of the camera (world units).
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // The z of the input is the distance in front of the camera (world units).
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;
  // From the near plane through the screen point (z ignored).
  Ray ScreenPointToRay(Vec3 screen) const;
  Ray ViewportPointToRay(Vec3 viewport) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine::render
