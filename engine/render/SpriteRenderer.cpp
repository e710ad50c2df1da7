/*
 * Computes a sprite's world size and keeps the component in its scene's registry while it is
 * enabled.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderRegistry.h"

namespace engine::render {

Vec2 SpriteRenderer::Size() const {
  // Guards the division below: 200 pixels at 100 per unit give 2.
  if (!sprite || sprite->pixelsPerUnit <= 0) return {0, 0};
  return {sprite->Width() / sprite->pixelsPerUnit, sprite->Height() / sprite->pixelsPerUnit};
}

void SpriteRenderer::OnEnable() { GetScene().System<RenderRegistry>().Add(this); }
void SpriteRenderer::OnDisable() { GetScene().System<RenderRegistry>().Remove(this); }

}  // namespace engine::render
