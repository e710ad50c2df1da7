#pragma once
// Draws a sprite in the scene on its object's xy plane, centred on the object, sized by the
// sprite's pixels per unit and the object's scale. Sprites are blended, drawn after opaque meshes
// by sorting order and then from far to near.
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine::render {

class SpriteRenderer : public Component {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(SpritePtr sprite) : sprite(std::move(sprite)) {}

  SpritePtr sprite;
  Color color;
  bool flipX = false;
  bool flipY = false;
  int sortingOrder = 0;  // higher draws later, over lower

  // World units of the sprite before the object's scale (zero without a sprite).
  Vec2 Size() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine::render
