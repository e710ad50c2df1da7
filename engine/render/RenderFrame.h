#pragma once
// Everything one frame draws, as the renderer hands it to a backend: the camera passes in depth
// order (each with its meshes, opaque first and then blended ones from far to near), then the
// user interface lists, back to front, in screen pixels.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine::render {

struct MeshDraw {
  MeshPtr mesh;
  Mat4 model{1.0f};
  Color color;                 // times the vertex colours and the texture
  TexturePtr texture;          // none: white
  Rect uvRect{0, 0, 1, 1};     // the mesh's 0..1 texture coordinates map to this region
  bool lit = true;
  bool transparent = false;
  bool operator==(const MeshDraw&) const = default;
};

struct LightSetup {
  bool enabled = false;
  Vec3 direction{0, 0, 1};     // the way the light travels
  Color color = Color::White();  // times its intensity
  Color ambient{0.4f, 0.4f, 0.4f, 1};
  bool operator==(const LightSetup&) const = default;
};

struct CameraPass {
  Mat4 view{1.0f};
  Mat4 projection{1.0f};
  Rect viewport;               // pixels
  CameraClear clear = CameraClear::SolidColor;
  Color background;
  LightSetup light;
  std::vector<MeshDraw> draws;
  bool operator==(const CameraPass&) const = default;
};

struct RenderFrame {
  int width = 0, height = 0;   // pixels
  int originY = 0;             // pixels of letterbox bar below the frame, as many above
  std::vector<CameraPass> passes;
  std::vector<const DrawList2D*> ui;
};

}  // namespace engine::render
