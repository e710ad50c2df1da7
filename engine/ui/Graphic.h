#pragma once
// Something the interface draws on its rectangle: the base of Image and Text. A graphic with
// `raycastTarget` catches touches over its rectangle, even when it is fully transparent.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Where and how one graphic is drawn this frame.
struct GraphicPlacement {
  Mat4 toScreen{1.0f};    // the object's local space (UI units, origin at the pivot) to screen pixels
  Rect rect;              // the rectangle in local space
  Color color;            // the graphic's colour with tint and group opacity applied
  float pixelsPerUnit = 1;  // screen pixels per UI unit (for text size)
  bool clipped = false;
  Rect clip;              // screen pixels
};

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  RectTransform* GetRectTransform() const { return GetComponent<RectTransform>(); }
  void SetAlpha(float alpha) { color.a = alpha; }
  float Alpha() const { return color.a; }

  // Appends this graphic's quads or text runs.
  virtual void Emit(const GraphicPlacement& placement, render::DrawList2D& out) const = 0;
};

}  // namespace engine::ui
