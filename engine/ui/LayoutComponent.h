#pragma once
// A component whose settings the layout reads: a canvas, a scaler, a layout group, a scroll view
// (rectangles count their own changes, see LayoutValue.h). While active and enabled it is watched
// by the context's CanvasFrame, which lays the canvases out again only when one of them reports a
// change: a steady frame lays out nothing.
#include <cstddef>

#include "engine/core/Component.h"

namespace engine::ui {

class LayoutComponent : public Component {
 public:
  // Whether what the layout reads from this component differs from the last call; remembers it.
  virtual bool TakeChanges() = 0;

 protected:
  // Stores `now` in `seen`; whether it differed.
  template <class T>
  static bool Remember(T& seen, const T& now) {
    if (seen == now) return false;
    seen = now;
    return true;
  }

  // Every change of what is shown (an object shown or hidden, a component added, enabled,
  // disabled or destroyed) reaches the layout through these.
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class CanvasFrame;
  static constexpr std::size_t kUnwatched = ~std::size_t{0};
  std::size_t watchIndex_ = kUnwatched;
};

}  // namespace engine::ui
