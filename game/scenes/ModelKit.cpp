/*
 * Builds simple drawn shapes as children of a given scene object. A shape function makes the mesh,
 * MaterialOf turns the Look into a material, and Drawn joins the two on an object that Group
 * creates and places. The returned reference is to the object already in the parent's scene, so a
 * caller can go on adjusting it or hang further pieces on it.
 */
#include "game/scenes/ModelKit.h"

#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace ModelKit {
namespace {
using engine::SceneObject;
using engine::Vec3;
namespace render = engine::render;

// The look's opacity overwrites the alpha of its colour: a colour with alpha 0.5 and an opacity of
// 1 ends with alpha 1. Only an opacity below 1 marks the material transparent.
render::MaterialPtr MaterialOf(Look look, render::TexturePtr texture = nullptr) {
  render::MaterialPtr material = render::MakeMaterial(look.color, std::move(texture));
  material->color.a = look.opacity;
  material->lit = look.lit;
  material->transparent = look.opacity < 1;
  return material;
}

SceneObject& Drawn(SceneObject& parent, const std::string& name, render::MeshPtr mesh, render::MaterialPtr material,
                   Vec3 center, Vec3 euler) {
  SceneObject& object = Group(parent, name, center, euler);
  object.AddComponent<render::MeshRenderer>(std::move(mesh), std::move(material));
  return object;
}
}  // namespace

SceneObject& Group(SceneObject& parent, const std::string& name, Vec3 position, Vec3 euler) {
  SceneObject* object = parent.GetScene().CreateObject(name, &parent);
  object->GetTransform().SetLocalPosition(position);
  object->GetTransform().SetLocalEulerAngles(euler);
  return *object;
}

SceneObject& Block(SceneObject& parent, const std::string& name, Vec3 size, Look look, Vec3 center, Vec3 euler) {
  return Drawn(parent, name, render::Mesh::Box(size), MaterialOf(look), center, euler);
}

SceneObject& Rod(SceneObject& parent, const std::string& name, float radius, float length, Look look, Vec3 center,
                 Vec3 euler, int segments) {
  return Drawn(parent, name, render::Mesh::Cylinder(radius, length, segments), MaterialOf(look), center, euler);
}

SceneObject& Cone(SceneObject& parent, const std::string& name, float bottomRadius, float topRadius, float height,
                  Look look, Vec3 center, int segments) {
  return Drawn(parent, name, render::Mesh::Frustum(bottomRadius, topRadius, height, segments), MaterialOf(look), center,
               {0, 0, 0});
}

// The stretch is set on the object's transform and not in the mesh, so pieces parented to the ball
// are stretched as well.
SceneObject& Ball(SceneObject& parent, const std::string& name, float radius, Look look, Vec3 center, Vec3 scale) {
  SceneObject& ball = Drawn(parent, name, render::Mesh::Sphere(radius, 10, 16), MaterialOf(look), center, {0, 0, 0});
  ball.GetTransform().SetLocalScale(scale);
  return ball;
}

SceneObject& Picture(SceneObject& parent, const std::string& name, engine::Vec2 size, render::TexturePtr texture,
                     engine::Rect region, bool lit, Vec3 center) {
  render::MeshPtr quad = render::Mesh::Quad(size);
  std::vector<render::Vertex> vertices = quad->Vertices();
  // Squeezes the quad's texture coordinates into the region: with x 0.25 and width 0.5, a u of 0
  // becomes 0.25 and a u of 1 becomes 0.75.
  for (render::Vertex& v : vertices)
    v.uv = {region.x + v.uv.x * region.width, region.y + v.uv.y * region.height};
  quad->Set(std::move(vertices), quad->Indices());
  return Drawn(parent, name, quad, MaterialOf({engine::Color::White(), lit}, std::move(texture)), center, {0, 0, 0});
}

}  // namespace ModelKit
