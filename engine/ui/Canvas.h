#pragma once
// The root of a user-interface tree drawn over the screen. A root canvas (one with no canvas
// above it) covers the screen: its rectangle is the screen size divided by the scale of the
// CanvasScaler on the same object (1 without one), and its Transform maps UI units to screen
// pixels, so every Transform under it has screen pixels as its world space. Root canvases are
// drawn by ascending sortingOrder (the later one on top); a nested canvas is an ordinary part of
// its parent's tree.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Context.h"

namespace engine::ui {

class Canvas final : public Component {
 public:
  int sortingOrder = 0;

  // Pixels per UI unit at the last layout.
  float ScaleFactor() const { return scale_; }
  // Fits the canvas to the screen and lays out its tree: layout groups arrange their children,
  // scroll views keep their content in range, every rectangle's Transform is brought up to date.
  void UpdateLayout(const Screen& screen);
  // The same, unless the canvas was laid out already for this screen in the layout round
  // `round` (see CanvasFrame).
  void UpdateLayout(const Screen& screen, unsigned long long round);

  // The active root canvases of the context's active and persistent scenes, back to front.
  static std::vector<Canvas*> RootCanvases(Context& context);
  static void RootCanvases(Context& context, std::vector<Canvas*>& out);  // into `out`, cleared first

 protected:
  void Awake() override;

 private:
  float scale_ = 1;
  unsigned long long laidOutRound_ = ~0ULL;  // none yet
  Screen laidOutFor_;
};

}  // namespace engine::ui
