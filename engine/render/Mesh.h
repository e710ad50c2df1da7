#pragma once
// Triangles with a colour and texture coordinates per vertex. Texture coordinates have their
// origin at the image's top-left, as everywhere in the engine. The drawing backend uploads a mesh
// on first use and again whenever its version changes.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine::render {

struct Vertex {
  Vec3 position{0, 0, 0};
  Vec3 normal{0, 1, 0};
  Color color;
  Vec2 uv{0, 0};
};

// Sides of a box, in its local axes.
enum class BoxFace { Right, Left, Up, Down, Forward, Back };  // +x, -x, +y, -y, +z, -z

struct BoxFaces {
  std::array<Color, 6> colors{};             // by BoxFace
  std::array<Rect, 6> uv{Rect{0, 0, 1, 1}, Rect{0, 0, 1, 1}, Rect{0, 0, 1, 1},
                         Rect{0, 0, 1, 1}, Rect{0, 0, 1, 1}, Rect{0, 0, 1, 1}};  // region of the texture per face
};

class Mesh {
 public:
  Mesh() = default;
  Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);

  // Centred on the origin; size in world units.
  static std::shared_ptr<Mesh> Box(Vec3 size = {1, 1, 1}, const BoxFaces& faces = {});
  // In the xz plane facing +y.
  static std::shared_ptr<Mesh> Plane(Vec2 size = {10, 10});
  // Around the y axis, with caps.
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2, int segments = 32);
  // Around the y axis, centred on the origin, with caps where a radius is above 0 (a top radius
  // of 0 makes a cone).
  static std::shared_ptr<Mesh> Frustum(float bottomRadius, float topRadius, float height, int segments = 32);
  // Centred on the origin; `rings` from pole to pole, `segments` around the y axis.
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int rings = 12, int segments = 24);
  // In the xy plane facing -z (towards a camera that looks along +z).
  static std::shared_ptr<Mesh> Quad(Vec2 size = {1, 1});

  const std::vector<Vertex>& Vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& Indices() const { return indices_; }
  // Replaces the geometry; a later draw uploads it again.
  void Set(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);
  // Paints every vertex whose normal points along `face` of the unit axes.
  void SetFaceColor(BoxFace face, Color color);
  std::uint64_t Version() const { return version_; }

  // Backend bookkeeping (the OpenGL vertex array, for instance).
  std::uint32_t backendId = 0;
  std::uint64_t backendVersion = 0;

 private:
  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::uint64_t version_ = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine::render
