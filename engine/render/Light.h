#pragma once
// A directional light: it shines along its object's +z. The renderer lights meshes with the
// first enabled light plus the ambient colour.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::render {

class Light : public Component {
 public:
  Color color = Color::White();
  float intensity = 1;

  Vec3 Direction() const;  // unit vector the light travels along

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine::render
