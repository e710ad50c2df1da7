#pragma once
// A sprite (or a plain colour without one) stretched over the rectangle. A sprite with borders is
// drawn nine-sliced: the corners keep their size, the edges and the centre stretch.
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Image : public Graphic {
 public:
  render::SpritePtr sprite;

  // Makes the rectangle the sprite's size in pixels, one pixel per UI unit.
  void SetNativeSize();
  void Emit(const GraphicPlacement& placement, render::DrawList2D& out) const override;
};

}  // namespace engine::ui
