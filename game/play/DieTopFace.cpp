/*
 * Finds the face of a die that points most nearly up and the world positions of its corners.
 * TopFaceCorners builds on TopFaceAxis, working in the die's local frame and transforming only the
 * finished corners.
 */
#include "game/play/DieTopFace.h"

#include <cmath>

#include "engine/core/Transform.h"

engine::Vec3 TopFaceAxis(const engine::Transform& die) {
  // World up seen from the die: its largest component names the axis, and that component's sign
  // the side.
  const engine::Vec3 up = glm::inverse(die.Rotation()) * engine::Vec3(0, 1, 0);
  int best = 0;
  for (int i = 1; i < 3; ++i)
    if (std::abs(up[i]) > std::abs(up[best])) best = i;
  engine::Vec3 axis(0);
  axis[best] = up[best] < 0 ? -1.0f : 1.0f;
  return axis;
}

std::array<engine::Vec3, 4> TopFaceCorners(const engine::Transform& die, float size) {
  const engine::Vec3 normal = TopFaceAxis(die);
  // Two axes across the face, each of the other two local axes.
  const engine::Vec3 u = std::abs(normal.x) > 0 ? engine::Vec3(0, 1, 0) : engine::Vec3(1, 0, 0);
  const engine::Vec3 v = glm::cross(normal, u);
  const float h = size / 2;
  std::array<engine::Vec3, 4> corners;
  // The signs walk around the edge, so neighbouring entries share a side and the corners can be
  // joined in order.
  const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (int i = 0; i < 4; ++i)
    corners[std::size_t(i)] = die.TransformPoint((normal + u * signs[i][0] + v * signs[i][1]) * h);
  return corners;
}
