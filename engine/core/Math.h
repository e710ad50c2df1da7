#pragma once
// Math types of the engine and its one Euler convention.
//
// Coordinates are left-handed: x right, y up, z forward. Euler angles (x, y, z) are in degrees and
// are applied z first, then x, then y: rotation = Ry * Rx * Rz. A camera looks along its +z.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// Axis-aligned rectangle: position is its bottom-left corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool operator==(const Rect&) const = default;
};

inline constexpr Vec3 kVecRight{1, 0, 0};
inline constexpr Vec3 kVecUp{0, 1, 0};
inline constexpr Vec3 kVecForward{0, 0, 1};

// Rotation from Euler angles in degrees (Ry * Rx * Rz).
Quat EulerToQuat(Vec3 degrees);
// Euler angles in degrees of a rotation, each in [0, 360); x lies in [0, 90] or [270, 360).
Vec3 QuatToEuler(Quat q);
// Rotation of `degrees` about `axis` (any length but zero).
Quat AngleAxis(float degrees, Vec3 axis);

}  // namespace engine
