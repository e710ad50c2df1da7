/*
 * Checks the generated meshes by their geometry rather than by exact vertex lists: extents,
 * normals, texture regions, triangle areas and version numbers. The expected values come from the
 * sizes passed to the shape functions, with shapes centred on the origin. Small tolerances absorb
 * float rounding where positions or normals are computed with roots and angles.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <map>

namespace engine::render {
namespace {

// Averages the positions of the vertices whose normal lies within about 2.5 degrees of the given
// one. With no match it returns NaN, which fails every EXPECT_NEAR, so a missing face can't pass
// unnoticed.
Vec3 Centroid(const Mesh& mesh, Vec3 normal) {
  Vec3 sum{0};
  int n = 0;
  for (const Vertex& v : mesh.Vertices())
    if (glm::dot(v.normal, normal) > 0.999f) {
      sum += v.position;
      ++n;
    }
  return n ? sum / static_cast<float>(n) : Vec3(NAN);
}

TEST(MeshTest, BoxFacesCarryTheirOwnColourAndRegionOnTheOutside) {
  BoxFaces faces;
  const Color colors[6] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {1, 0, 1, 1}, {0, 1, 1, 1}};
  for (int i = 0; i < 6; ++i) {
    faces.colors[static_cast<std::size_t>(i)] = colors[i];
    // Each face gets its own sixth of the texture's width, so face 2 spans u from 2/6 to 3/6 and a
    // mixed-up face falls outside its range.
    faces.uv[static_cast<std::size_t>(i)] = {i / 6.0f, 0, 1 / 6.0f, 1};
  }
  auto box = Mesh::Box({2, 4, 6}, faces);
  // Six faces of four vertices, since corners can't be shared between faces with different normals
  // and colours; two triangles per face give 36 indices.
  ASSERT_EQ(box->Vertices().size(), 24u);
  ASSERT_EQ(box->Indices().size(), 36u);
  // This order has to match the order of the entries in BoxFaces, as the same index picks the
  // colour, the region and the normal.
  const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (int i = 0; i < 6; ++i) {
    // The face sits on the box's surface in its normal's direction.
    Vec3 c = Centroid(*box, normals[i]);
    // A 2 x 4 x 6 box has half sides 1, 2, 3. For the normal (0, -1, 0) the centroid is (0, -2, 0)
    // and both sides give 2; a face on the wrong side would give -2.
    EXPECT_NEAR(glm::dot(c, normals[i]), glm::dot(glm::abs(normals[i]), Vec3{1, 2, 3}), 1e-5f) << i;
    for (const Vertex& v : box->Vertices()) {
      if (glm::dot(v.normal, normals[i]) < 0.999f) continue;
      EXPECT_EQ(v.color, colors[i]) << i;
      EXPECT_GE(v.uv.x, i / 6.0f - 1e-6f);
      EXPECT_LE(v.uv.x, (i + 1) / 6.0f + 1e-6f);
    }
  }
}

TEST(MeshTest, TrianglesOfEveryShapeHaveAreaAndValidIndices) {
  std::map<std::string, MeshPtr> shapes = {{"box", Mesh::Box()},
                                           {"plane", Mesh::Plane({3, 2})},
                                           {"quad", Mesh::Quad({1, 2})},
                                           {"cylinder", Mesh::Cylinder(0.5f, 2, 12)},
                                           {"frustum", Mesh::Frustum(0.5f, 0.2f, 1, 12)},
                                           {"cone", Mesh::Frustum(0.5f, 0, 1, 12)},
                                           {"sphere", Mesh::Sphere(0.5f, 6, 10)}};
  for (const auto& [name, mesh] : shapes) {
    const auto& v = mesh->Vertices();
    const auto& idx = mesh->Indices();
    ASSERT_EQ(idx.size() % 3, 0u) << name;
    for (std::size_t i = 0; i < idx.size(); i += 3) {
      // Stops the test before a bad index is used to read the vertices below.
      ASSERT_LT(std::max({idx[i], idx[i + 1], idx[i + 2]}), v.size()) << name;
      // The cross product's length is twice the triangle's area. The cone's apex and the sphere's
      // poles are the delicate spots, where a quad strip would leave triangles with two equal
      // corners.
      Vec3 cross = glm::cross(v[idx[i + 1]].position - v[idx[i]].position, v[idx[i + 2]].position - v[idx[i]].position);
      EXPECT_GT(glm::length(cross), 1e-6f) << name << " triangle " << i / 3;
    }
    for (const Vertex& vertex : v) EXPECT_NEAR(glm::length(vertex.normal), 1, 1e-5f) << name;
  }
}

TEST(MeshTest, PlaneFacesUpQuadFacesTheCameraAndCylinderStandsOnY) {
  auto plane = Mesh::Plane({4, 2});
  for (const Vertex& v : plane->Vertices()) {
    EXPECT_EQ(v.normal, Vec3(0, 1, 0));
    EXPECT_FLOAT_EQ(std::abs(v.position.x), 2);
    EXPECT_FLOAT_EQ(std::abs(v.position.z), 1);
  }
  auto quad = Mesh::Quad();
  for (const Vertex& v : quad->Vertices()) {
    // The normal points along -z, towards a camera that looks along +z.
    EXPECT_EQ(v.normal, Vec3(0, 0, -1));
    EXPECT_EQ(v.uv.y, v.position.y > 0 ? 0.0f : 1.0f);  // the top edge shows the image's top row
  }
  auto cylinder = Mesh::Cylinder(0.5f, 2, 16);
  for (const Vertex& v : cylinder->Vertices()) {
    EXPECT_LE(std::abs(v.position.y), 1 + 1e-6f);
    EXPECT_LE(glm::length(Vec2(v.position.x, v.position.z)), 0.5f + 1e-5f);
  }
}

TEST(MeshTest, ChangingGeometryOrColourBumpsTheVersion) {
  auto box = Mesh::Box();
  auto v0 = box->Version();
  box->SetFaceColor(BoxFace::Up, {1, 0, 0, 1});
  EXPECT_GT(box->Version(), v0);
  int red = 0;
  for (const Vertex& v : box->Vertices()) red += v.color == Color{1, 0, 0, 1};
  EXPECT_EQ(red, 4);
  // Taken again after the recolouring, so the second check proves that Set itself raises the
  // version.
  auto v1 = box->Version();
  box->Set({{}, {}, {}}, {0, 1, 2});
  EXPECT_GT(box->Version(), v1);
  EXPECT_EQ(box->Indices().size(), 3u);
}

TEST(MeshTest, FrustumNarrowsToItsTopAndSphereNormalsPointOutward) {
  auto frustum = Mesh::Frustum(0.5f, 0.2f, 1, 16);
  for (const Vertex& v : frustum->Vertices()) {
    const float r = glm::length(Vec2(v.position.x, v.position.z));
    EXPECT_LE(r, (v.position.y > 0 ? 0.2f : 0.5f) + 1e-5f);
    // Leaves out the flat caps, whose normals point straight up or down. On the side the radius
    // drops 0.3 over a height of 1, so the normal's y is about 0.29.
    if (std::abs(v.normal.y) < 0.99f) {
      EXPECT_GT(v.normal.y, 0) << "the side leans inwards, so it faces up a little";
    }
  }
  auto cone = Mesh::Frustum(0.5f, 0, 1, 16);
  for (const Vertex& v : cone->Vertices()) {
    if (v.position.y > 0) {
      EXPECT_NEAR(glm::length(Vec2(v.position.x, v.position.z)), 0, 1e-6f) << "one apex";
    }
  }
  auto sphere = Mesh::Sphere(2, 8, 12);
  for (const Vertex& v : sphere->Vertices()) {
    EXPECT_NEAR(glm::length(v.position), 2, 1e-5f);
    // On a sphere of radius 2, position / 2 is the outward unit vector, and a dot product of 1
    // means the normal equals it.
    EXPECT_NEAR(glm::dot(v.normal, v.position / 2.0f), 1, 1e-5f);
  }
}

}  // namespace
}  // namespace engine::render
