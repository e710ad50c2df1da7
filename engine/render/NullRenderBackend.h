#pragma once
// The headless backend: it never touches a GPU. Kept, it holds the last frame it was given, so
// tests can see what would have been drawn and in which order; a headless run discards frames,
// and then the renderer builds none.
#include "engine/render/RenderBackend.h"

namespace engine::render {

class NullRenderBackend : public RenderBackend {
 public:
  enum class Frames { Keep, Discard };
  explicit NullRenderBackend(Frames frames = Frames::Keep) : frames_(frames) {}

  bool WantsFrames() const override { return frames_ == Frames::Keep; }
  void Draw(const RenderFrame& frame) override {
    last_ = frame;
    ++framesDrawn_;
  }
  TexturePtr ReadPixels() override { return nullptr; }

  const RenderFrame& LastFrame() const { return last_; }
  long long FramesDrawn() const { return framesDrawn_; }

 private:
  Frames frames_;
  RenderFrame last_;
  long long framesDrawn_ = 0;
};

}  // namespace engine::render
