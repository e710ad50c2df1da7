#pragma once
// Draws a mesh with a material at its object's transform, for every camera whose culling mask
// includes the object's layer.
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine::render {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshPtr mesh, MaterialPtr material) : mesh(std::move(mesh)), material(std::move(material)) {}

  MeshPtr mesh;
  MaterialPtr material;  // none: white, lit

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine::render
