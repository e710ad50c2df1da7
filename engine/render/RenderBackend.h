#pragma once
// What draws a frame: OpenGL in a window, or nothing at all when headless.
#include "engine/render/RenderFrame.h"
#include "engine/render/Texture.h"

namespace engine::render {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void Draw(const RenderFrame& frame) = 0;
  // False for a backend that would throw every frame away: the renderer then builds none.
  virtual bool WantsFrames() const { return true; }
  // The pixels of the frame last drawn (top row first, opaque), or null for a backend that draws
  // no pixels.
  virtual TexturePtr ReadPixels() = 0;
};

}  // namespace engine::render
