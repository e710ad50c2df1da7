#pragma once
// How large one UI unit is in screen pixels, for the canvas on the same object.
#include "engine/core/Context.h"
#include "engine/core/Math.h"
#include "engine/ui/LayoutComponent.h"

namespace engine::ui {

class CanvasScaler final : public LayoutComponent {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1;                  // ConstantPixelSize: pixels per UI unit
  Vec2 referenceResolution{800, 600};     // ScaleWithScreenSize: UI units of the layout
  float matchWidthOrHeight = 0;           // ScaleWithScreenSize: 0 follows the width, 1 the height

  // Pixels per UI unit on `screen`. Between width and height the match blends in log space, so
  // that halving one side and doubling the other at a match of 0.5 keeps the scale.
  float ScaleFor(const Screen& screen) const;

  bool TakeChanges() override;

 private:
  struct Settings {
    ScaleMode mode;
    float scaleFactor;
    Vec2 referenceResolution;
    float match;
    bool operator==(const Settings&) const = default;
  };
  Settings seen_{};
};

}  // namespace engine::ui
