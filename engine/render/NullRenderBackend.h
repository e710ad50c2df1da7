#pragma once
// The headless backend: it never touches a GPU. It keeps the last frame it was given, so tests
// can see what would have been drawn and in which order.
#include "engine/render/RenderBackend.h"

namespace engine::render {

class NullRenderBackend : public RenderBackend {
 public:
  void Draw(const RenderFrame& frame) override {
    last_ = frame;
    ++framesDrawn_;
  }
  TexturePtr ReadPixels() override { return nullptr; }

  const RenderFrame& LastFrame() const { return last_; }
  long long FramesDrawn() const { return framesDrawn_; }

 private:
  RenderFrame last_;
  long long framesDrawn_ = 0;
};

}  // namespace engine::render
