#pragma once
// The root canvases of a context, laid out, and the graphics on them. The layout runs only when
// something it reads changed: a rectangle's anchors, pivot or size (LayoutChanges), a rectangle
// shown or hidden, a parent or an order of siblings, a canvas, scaler, layout group or scroll view
// setting, one of those added, enabled or removed, the screen. A steady frame lays out nothing,
// looks at no rectangle and allocates nothing; the root canvases are kept between changes
// instead of being searched for.
#include <cstdint>
#include <vector>

#include "engine/core/Context.h"
#include "engine/ui/CanvasGraphics.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

class Canvas;
class LayoutComponent;

class CanvasFrame {
 public:
  explicit CanvasFrame(Context& context) : context_(context) {}

  // The context's own, made on first use.
  static CanvasFrame& Of(Context& context);

  // Lays out the root canvases if anything the layout reads changed since the last layout.
  // Without `again` it looks once after a frame begins and once after it ends (for what is asked
  // between frames), not again for each ray cast; `again` looks now (what is drawn shows every
  // change made during the frame).
  void LayOut(bool again = false);
  // The active root canvases of the active and persistent scenes, back to front, as the last
  // LayOut found them.
  const std::vector<Canvas*>& Canvases() const { return canvases_; }
  // LayOut(again), then every graphic of the root canvases, back to front. Valid until the next call.
  const std::vector<CanvasGraphic>& Graphics(bool layOutAgain = false);
  // How many times the canvases were laid out so far.
  unsigned long long LayoutPasses() const { return passes_; }

  // LayoutComponent's: the components whose changes are looked for.
  void Watch(LayoutComponent& component);
  void Unwatch(LayoutComponent& component);

 private:
  bool TakeChanges();
  void FindRootCanvases();
  bool DrawnBefore(const Canvas& a, const Canvas& b);
  int SceneRank(const SceneObject& object) const;

  Context& context_;
  std::vector<LayoutComponent*> watched_;
  std::vector<Canvas*> canvases_;
  std::vector<CanvasGraphic> graphics_;
  std::vector<const Transform*> lineageA_, lineageB_;  // scratch for DrawnBefore
  bool watchListChanged_ = true;
  std::uint64_t hierarchy_ = 0;      // HierarchyChanges() at the last look
  std::uint64_t layoutValues_ = 0;   // LayoutChanges::Count() at the last look
  Screen screen_;
  unsigned long long round_ = ~0ULL;  // none yet
  unsigned long long passes_ = 0;
};

}  // namespace engine::ui
