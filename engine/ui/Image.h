#pragma once
// A sprite (or a plain colour without one) stretched over the rectangle. A sprite with borders is
// drawn nine-sliced: the corners keep their size (one UI unit per sprite pixel), the edges and
// the centre stretch. Each quad's uv is the region of the texture it shows, in 0..1 of the
// texture from its top-left: (uv.x, uv.y) goes to the quad's top-left corner and
// (uv.x + uv.width, uv.y + uv.height) to its bottom-right.
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Image final : public Graphic {
 public:
  render::SpritePtr sprite;

  // Makes the rectangle the sprite's size in pixels, one pixel per UI unit.
  void SetNativeSize();
  void Emit(const GraphicPlacement& placement, render::DrawList2D& out) const override;
};

}  // namespace engine::ui
