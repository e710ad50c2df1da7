#pragma once
// The OpenGL 3.3 core backend (through libepoxy). It needs the window's context to be current
// while it is made, used and destroyed. Textures and meshes are uploaded on first use and again
// when their version changes; their GPU copies are released once the last owner lets them go.
// Colours are blended premultiplied, so transparent edges of images never darken.
#include <memory>

#include "engine/render/FontLibrary.h"
#include "engine/render/RenderBackend.h"

namespace engine::render {

class GlRenderBackend : public RenderBackend {
 public:
  // `fonts` draws the texts of the user interface (null: texts are skipped). Images with a block
  // file are uploaded as S3TC blocks when the driver has the extension and `driverBlocks` is
  // set, else decoded to RGBA first.
  explicit GlRenderBackend(std::unique_ptr<FontLibrary> fonts, bool driverBlocks = true);
  ~GlRenderBackend() override;
  GlRenderBackend(const GlRenderBackend&) = delete;
  GlRenderBackend& operator=(const GlRenderBackend&) = delete;

  void Draw(const RenderFrame& frame) override;
  TexturePtr ReadPixels() override;

  // GPU copies held now (tests check that released textures and meshes are freed).
  std::size_t TextureCount() const;
  std::size_t MeshCount() const;
  FontLibrary* Fonts() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::render
