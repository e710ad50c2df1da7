#pragma once
// Where a die's top face lies: the face whose normal points most nearly up.
#include <array>

#include "engine/core/Math.h"

namespace engine {
class Transform;
}

// The die's local axis (one of ±x, ±y, ±z) that points most nearly up.
engine::Vec3 TopFaceAxis(const engine::Transform& die);
// The top face's corners in world space, for a die of edge `size`, in order around the face.
std::array<engine::Vec3, 4> TopFaceCorners(const engine::Transform& die, float size);
