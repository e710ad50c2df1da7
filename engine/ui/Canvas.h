#pragma once
// The root of a user-interface tree drawn over the screen. A root canvas (one with no canvas
// above it) covers the screen: its rectangle is the screen size divided by the scale of the
// CanvasScaler on the same object (1 without one), and its Transform maps UI units to screen
// pixels, so every Transform under it has screen pixels as its world space. Root canvases are
// drawn by ascending sortingOrder (the later one on top); a nested canvas is an ordinary part of
// its parent's tree.
#include <vector>

#include "engine/core/Context.h"
#include "engine/ui/LayoutComponent.h"

namespace engine::ui {

class Canvas final : public LayoutComponent {
 public:
  int sortingOrder = 0;

  // Pixels per UI unit at the last layout.
  float ScaleFactor() const { return scale_; }
  // Fits the canvas to the screen and lays out its tree: layout groups arrange their children,
  // scroll views keep their content in range, every rectangle's Transform is brought up to date.
  void UpdateLayout(const Screen& screen);

  // The active root canvases of the context's active and persistent scenes, back to front, laid
  // out (see CanvasFrame).
  static std::vector<Canvas*> RootCanvases(Context& context);

  bool TakeChanges() override;

 protected:
  void Awake() override;

 private:
  float scale_ = 1;
  int seenSortingOrder_ = 0;
};

}  // namespace engine::ui
