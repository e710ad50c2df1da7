#pragma once
// A region of a texture drawn as an image, with optional borders for nine-slice scaling.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine::render {

struct Sprite {
  std::string name;
  TexturePtr texture;
  Rect pixelRect;               // region in texture pixels, origin at the top-left of the image
  Vec4 border{0, 0, 0, 0};      // left, bottom, right, top in pixels: kept unscaled when sliced
  float pixelsPerUnit = 100.0f;  // world units per pixel for sprites drawn in the scene

  float Width() const { return pixelRect.width; }
  float Height() const { return pixelRect.height; }
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine::render
