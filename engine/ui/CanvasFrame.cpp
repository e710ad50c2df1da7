#include "engine/ui/CanvasFrame.h"

#include <memory>

#include "engine/ui/Canvas.h"

namespace engine::ui {

CanvasFrame& CanvasFrame::Of(Context& context) {
  if (auto* frame = context.Find<CanvasFrame>()) return *frame;
  return context.Provide(std::make_unique<CanvasFrame>(context));
}

void CanvasFrame::LayOut(bool again) {
  Canvas::RootCanvases(context_, canvases_);
  const Screen& screen = context_.GetScreen();
  for (Canvas* canvas : canvases_) {
    if (again) canvas->UpdateLayout(screen);
    else canvas->UpdateLayout(screen, context_.FrameBoundaries());
  }
}

const std::vector<CanvasGraphic>& CanvasFrame::Graphics(bool layOutAgain) {
  LayOut(layOutAgain);
  CollectCanvasGraphics(canvases_, graphics_);
  return graphics_;
}

}  // namespace engine::ui
