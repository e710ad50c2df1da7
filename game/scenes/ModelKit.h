#pragma once
// Pieces that furniture and rooms are made of: blocks, rods, cones, balls and pictures, each a
// child of `parent` at a local position, drawn with a plain material of one colour. Lengths in
// metres, angles in degrees; a model stands on its origin and faces −z.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"

namespace ModelKit {

struct Look {
  engine::Color color;
  bool lit = true;  // false: it glows (screens, flames, lamp shades)
  float opacity = 1;
};

engine::SceneObject& Group(engine::SceneObject& parent, const std::string& name, engine::Vec3 position,
                           engine::Vec3 euler = {0, 0, 0});
engine::SceneObject& Block(engine::SceneObject& parent, const std::string& name, engine::Vec3 size, Look look,
                           engine::Vec3 center, engine::Vec3 euler = {0, 0, 0});
// Upright along its y axis; `euler` lays it down.
engine::SceneObject& Rod(engine::SceneObject& parent, const std::string& name, float radius, float length, Look look,
                         engine::Vec3 center, engine::Vec3 euler = {0, 0, 0}, int segments = 16);
engine::SceneObject& Cone(engine::SceneObject& parent, const std::string& name, float bottomRadius, float topRadius,
                          float height, Look look, engine::Vec3 center, int segments = 20);
// A sphere stretched by `scale`.
engine::SceneObject& Ball(engine::SceneObject& parent, const std::string& name, float radius, Look look,
                          engine::Vec3 center, engine::Vec3 scale = {1, 1, 1});
// A flat picture facing −z showing `region` of the texture (top-left origin).
engine::SceneObject& Picture(engine::SceneObject& parent, const std::string& name, engine::Vec2 size,
                             engine::render::TexturePtr texture, engine::Rect region, bool lit, engine::Vec3 center);

}  // namespace ModelKit
