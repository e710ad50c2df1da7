#pragma once
// How a mesh is coloured: a colour times its main texture (times the vertex colours), lit by
// the scene's light or not. Renderers share a material through its pointer, so swapping the main
// texture changes every renderer that uses it.
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine::render {

struct Material {
  Color color;
  TexturePtr mainTexture;  // none: white
  bool lit = true;
  bool transparent = false;  // blended over what is behind it, drawn after opaque meshes
};

using MaterialPtr = std::shared_ptr<Material>;

inline MaterialPtr MakeMaterial(Color color = Color::White(), TexturePtr texture = nullptr) {
  auto m = std::make_shared<Material>();
  m->color = color;
  m->mainTexture = std::move(texture);
  return m;
}

}  // namespace engine::render
