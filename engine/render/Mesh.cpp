/*
 * Builds and edits triangle meshes held as vertices plus indices. Box, Plane and Quad are put
 * together from rectangles by AddRect, while Frustum (which Cylinder calls) and Sphere lay out
 * rings of vertices and join neighbours by index. Vertices are repeated where faces or the two
 * ends of a texture meet, since a vertex carries a single normal, colour and texture coordinate.
 * Set and SetFaceColor raise the version, which tells the drawing backend that its copy is stale.
 */
#include "engine/render/Mesh.h"

#include <cmath>
#include <numbers>

namespace engine::render {
namespace {
Vec3 FaceNormal(BoxFace face) {
  switch (face) {
    case BoxFace::Right: return {1, 0, 0};
    case BoxFace::Left: return {-1, 0, 0};
    case BoxFace::Up: return {0, 1, 0};
    case BoxFace::Down: return {0, -1, 0};
    case BoxFace::Forward: return {0, 0, 1};
    case BoxFace::Back: return {0, 0, -1};
  }
  return {0, 1, 0};
}

// Appends a rectangle centred at `center` spanned by `right` and `up` (half extents), facing
// `normal`; uv maps its top-left corner to the region's top-left.
void AddRect(std::vector<Vertex>& v, std::vector<std::uint32_t>& idx, Vec3 center, Vec3 right, Vec3 up, Vec3 normal,
             Color color, Rect uv) {
  // Indices count from the vertices already present, so several rectangles can share one pair of
  // vectors.
  auto base = static_cast<std::uint32_t>(v.size());
  // Corners go bottom-left, top-left, top-right, bottom-right; v grows downwards, so the bottom
  // ones take uv.y + uv.height.
  v.push_back({center - right - up, normal, color, {uv.x, uv.y + uv.height}});
  v.push_back({center - right + up, normal, color, {uv.x, uv.y}});
  v.push_back({center + right + up, normal, color, {uv.x + uv.width, uv.y}});
  v.push_back({center + right - up, normal, color, {uv.x + uv.width, uv.y + uv.height}});
  idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}
}  // namespace

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)) {}

void Mesh::Set(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices) {
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  ++version_;
}

// Finds the face by normal, not by position: for unit normals a dot product above 0.999 means
// within about 2.5 degrees. On a box that is the face's own four vertices; on a cylinder, Up
// paints just the top cap.
void Mesh::SetFaceColor(BoxFace face, Color color) {
  Vec3 n = FaceNormal(face);
  for (Vertex& v : vertices_)
    if (glm::dot(v.normal, n) > 0.999f) v.color = color;
  ++version_;
}

MeshPtr Mesh::Box(Vec3 size, const BoxFaces& faces) {
  std::vector<Vertex> v;
  std::vector<std::uint32_t> idx;
  Vec3 h = size * 0.5f;
  // Each face seen from outside: `right` and `up` as a viewer in front of it sees them.
  struct Side {
    BoxFace face;
    Vec3 right, up;
  };
  const Side sides[] = {
      {BoxFace::Right, {0, 0, h.z}, {0, h.y, 0}},   {BoxFace::Left, {0, 0, -h.z}, {0, h.y, 0}},
      {BoxFace::Up, {h.x, 0, 0}, {0, 0, h.z}},      {BoxFace::Down, {h.x, 0, 0}, {0, 0, -h.z}},
      {BoxFace::Forward, {-h.x, 0, 0}, {0, h.y, 0}}, {BoxFace::Back, {h.x, 0, 0}, {0, h.y, 0}},
  };
  for (const Side& s : sides) {
    Vec3 n = FaceNormal(s.face);
    // The enum's value is the index into both arrays of BoxFaces, so its order must match theirs.
    auto i = static_cast<std::size_t>(s.face);
    // `n * h` multiplies by component: size {2, 4, 6} puts the right face's centre at {1, 0, 0}.
    AddRect(v, idx, n * h, s.right, s.up, n, faces.colors[i], faces.uv[i]);
  }
  return std::make_shared<Mesh>(std::move(v), std::move(idx));
}

MeshPtr Mesh::Plane(Vec2 size) {
  std::vector<Vertex> v;
  std::vector<std::uint32_t> idx;
  // Up runs along +z here, so the top edge of the image lies on the +z side.
  AddRect(v, idx, {0, 0, 0}, {size.x * 0.5f, 0, 0}, {0, 0, size.y * 0.5f}, {0, 1, 0}, Color::White(), {0, 0, 1, 1});
  return std::make_shared<Mesh>(std::move(v), std::move(idx));
}

MeshPtr Mesh::Quad(Vec2 size) {
  std::vector<Vertex> v;
  std::vector<std::uint32_t> idx;
  AddRect(v, idx, {0, 0, 0}, {size.x * 0.5f, 0, 0}, {0, size.y * 0.5f, 0}, {0, 0, -1}, Color::White(), {0, 0, 1, 1});
  return std::make_shared<Mesh>(std::move(v), std::move(idx));
}

MeshPtr Mesh::Cylinder(float radius, float height, int segments) { return Frustum(radius, radius, height, segments); }

MeshPtr Mesh::Frustum(float bottomRadius, float topRadius, float height, int segments) {
  if (segments < 3) segments = 3;
  std::vector<Vertex> v;
  std::vector<std::uint32_t> idx;
  float half = height * 0.5f;
  // Side: a ring of vertex pairs (the seam repeats its first pair for the texture's wrap); the
  // normal leans up as the side narrows.
  for (int i = 0; i <= segments; ++i) {
    float u = static_cast<float>(i) / segments;
    float a = u * 2 * std::numbers::pi_v<float>;
    Vec3 out{std::cos(a), 0, std::sin(a)};
    // Perpendicular to the slope: a cone of bottom radius 1 and height 1 gets a normal 45 degrees
    // upwards. The height and the difference of the radii mustn't both be 0, as a zero vector has
    // no direction.
    Vec3 n = glm::normalize(out * height + Vec3(0, bottomRadius - topRadius, 0));
    v.push_back({out * topRadius + Vec3(0, half, 0), n, Color::White(), {u, 0}});
    v.push_back({out * bottomRadius - Vec3(0, half, 0), n, Color::White(), {u, 1}});
  }
  for (int i = 0; i < segments; ++i) {
    // Even indices are top vertices, odd ones bottom: segment i joins a and a + 1 to the next
    // pair, a + 2 and a + 3. Where a radius is 0 its two vertices coincide, so the triangle using
    // both is left out.
    auto a = static_cast<std::uint32_t>(2 * i);
    if (bottomRadius > 0) idx.insert(idx.end(), {a, a + 1, a + 3});
    if (topRadius > 0) idx.insert(idx.end(), {a, a + 3, a + 2});
  }
  // Caps: a centre and a rim each.
  for (auto [side, radius] : {std::pair{1.0f, topRadius}, std::pair{-1.0f, bottomRadius}}) {
    if (radius <= 0) continue;
    auto center = static_cast<std::uint32_t>(v.size());
    Vec3 n{0, side, 0};
    v.push_back({n * half, n, Color::White(), {0.5f, 0.5f}});
    for (int i = 0; i <= segments; ++i) {
      float a = static_cast<float>(i) / segments * 2 * std::numbers::pi_v<float>;
      Vec3 rim{std::cos(a) * radius, side * half, std::sin(a) * radius};
      // The rim can't reuse the side's vertices, whose normals point outwards; its coordinates
      // trace the circle inscribed in the texture.
      v.push_back({rim, n, Color::White(), {0.5f + std::cos(a) * 0.5f, 0.5f - std::sin(a) * 0.5f}});
    }
    for (int i = 0; i < segments; ++i) {
      auto r = center + 1 + static_cast<std::uint32_t>(i);
      idx.insert(idx.end(), {center, r, r + 1});
    }
  }
  return std::make_shared<Mesh>(std::move(v), std::move(idx));
}

MeshPtr Mesh::Sphere(float radius, int rings, int segments) {
  if (rings < 2) rings = 2;
  if (segments < 3) segments = 3;
  std::vector<Vertex> v;
  std::vector<std::uint32_t> idx;
  const float pi = std::numbers::pi_v<float>;
  // Pole rows also get segments + 1 vertices, all at one point but with different u.
  for (int r = 0; r <= rings; ++r) {
    float vr = static_cast<float>(r) / rings;
    float polar = vr * pi;
    for (int s = 0; s <= segments; ++s) {
      float u = static_cast<float>(s) / segments;
      float a = u * 2 * pi;
      Vec3 n{std::sin(polar) * std::cos(a), std::cos(polar), std::sin(polar) * std::sin(a)};
      v.push_back({n * radius, n, Color::White(), {u, vr}});
    }
  }
  // One more than the segments, because the seam is stored twice, at u 0 and 1. With 24 segments,
  // vertex s of ring r is r * 25 + s.
  const auto row = static_cast<std::uint32_t>(segments + 1);
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      auto a = static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
      // The rows at the poles shrink to a point: one triangle per quad there.
      if (r > 0) idx.insert(idx.end(), {a, a + row, a + 1});
      // In the last ring a + row and a + row + 1 meet at the pole, so this triangle would have no
      // area.
      if (r < rings - 1) idx.insert(idx.end(), {a + 1, a + row, a + row + 1});
    }
  }
  return std::make_shared<Mesh>(std::move(v), std::move(idx));
}

}  // namespace engine::render
