#include "engine/core/Math.h"

#include <cmath>

namespace engine {
namespace {
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 360.0f) d -= 360.0f;
  return d;
}
}  // namespace

Quat AngleAxis(float degrees, Vec3 axis) { return glm::angleAxis(glm::radians(degrees), glm::normalize(axis)); }

Quat EulerToQuat(Vec3 degrees) {
  return AngleAxis(degrees.y, kVecUp) * AngleAxis(degrees.x, kVecRight) * AngleAxis(degrees.z, kVecForward);
}

Vec3 QuatToEuler(Quat q) {
  // Columns of R = Ry * Rx * Rz give: m[2][1] = -sin(x) (row 1 of column 2 in glm's column-major).
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  float sx = -m[2][1];
  sx = std::fmax(-1.0f, std::fmin(1.0f, sx));
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold z into y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {glm::degrees(x) < 0 ? glm::degrees(x) + 360.0f : glm::degrees(x), Wrap360(glm::degrees(y)),
          Wrap360(glm::degrees(z))};
}

}  // namespace engine
