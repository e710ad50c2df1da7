#pragma once
// The root canvases of a context as they are laid out in this stretch of the frame loop, and the
// graphics on them. A canvas is laid out once after a frame begins and once after it ends (for
// what is asked between frames), never again for each ray cast. The lists are kept: a steady
// frame allocates nothing.
#include <vector>

#include "engine/core/Context.h"
#include "engine/ui/CanvasGraphics.h"

namespace engine::ui {

class Canvas;

class CanvasFrame {
 public:
  explicit CanvasFrame(Context& context) : context_(context) {}

  // The context's own, made on first use.
  static CanvasFrame& Of(Context& context);

  // Lays out the root canvases not laid out yet since the frame began or ended; `again`: every
  // one, now (what is drawn shows every change made during the frame).
  void LayOut(bool again = false);
  // The root canvases back to front, as the last LayOut found them.
  const std::vector<Canvas*>& Canvases() const { return canvases_; }
  // LayOut(again), then every graphic of the root canvases, back to front. Valid until the next call.
  const std::vector<CanvasGraphic>& Graphics(bool layOutAgain = false);

 private:
  Context& context_;
  std::vector<Canvas*> canvases_;
  std::vector<CanvasGraphic> graphics_;
};

}  // namespace engine::ui
