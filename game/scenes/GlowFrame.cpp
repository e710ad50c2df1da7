#include "game/scenes/GlowFrame.h"

#include <array>
#include <vector>

namespace {
using engine::Vec2;
using engine::Vec3;
using engine::render::Vertex;

// Four rings of the frame, from the inside out: faded, bright, bright, faded.
struct Ring {
  float inset;  // from the rectangle's edge, positive outwards
  float alpha;
};
}  // namespace

engine::render::MeshPtr GlowFrame(Vec2 size, float band, float glow) {
  const std::array<Ring, 4> rings{{{-band - glow, 0}, {-band, 1}, {band, 1}, {band + glow, 0}}};
  const Vec2 half = size * 0.5f;
  const std::array<Vec2, 4> corners{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
  std::vector<Vertex> vertices;
  for (const Ring& ring : rings)
    for (Vec2 corner : corners) {
      const Vec2 p = corner * (half + Vec2(ring.inset));
      vertices.push_back({Vec3(p.x, 0, p.y), {0, 1, 0}, {1, 1, 1, ring.alpha}, {0, 0}});
    }
  // Each pair of neighbouring rings is a band of four quads, one along each side.
  std::vector<std::uint32_t> indices;
  for (std::uint32_t r = 0; r + 1 < rings.size(); ++r)
    for (std::uint32_t side = 0; side < 4; ++side) {
      const std::uint32_t a = r * 4 + side, b = r * 4 + (side + 1) % 4, c = a + 4, d = b + 4;
      indices.insert(indices.end(), {a, c, d, a, d, b});
    }
  return std::make_shared<engine::render::Mesh>(std::move(vertices), std::move(indices));
}
