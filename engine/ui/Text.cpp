/*
 * Turns the label into draw commands in screen pixels: its corners are transformed and boxed, its
 * UI sizes are scaled by pixelsPerUnit, and outline copies are added before the text itself.
 */
#include "engine/ui/Text.h"

namespace engine::ui {

void Text::Emit(const GraphicPlacement& at, render::DrawList2D& out) const {
  if (text.empty()) return;
  // Text runs are upright: a turned label is drawn in the bounding box of its corners.
  const Rect& r = at.rect;
  const Vec2 corners[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
  Vec2 lo{0, 0}, hi{0, 0};
  for (int i = 0; i < 4; ++i) {
    Vec4 p = at.toScreen * Vec4(corners[i], 0, 1);
    Vec2 s{p.x, p.y};
    // The first corner seeds both bounds; otherwise the initial zeros would stretch the box to the
    // origin.
    lo = i == 0 ? s : glm::min(lo, s);
    hi = i == 0 ? s : glm::max(hi, s);
  }
  render::DrawText2D t;
  t.text = text;
  t.rect = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  t.fontSize = (resizeTextForBestFit ? resizeTextMaxSize : fontSize) * at.pixelsPerUnit;
  if (resizeTextForBestFit) t.minFontSize = resizeTextMinSize * at.pixelsPerUnit;
  t.bold = bold;
  t.alignment = alignment;
  t.wrap = wrap;
  t.color = at.color;
  t.clipped = at.clipped;
  t.clip = at.clip;
  if (outlineWidth > 0) {
    const float w = outlineWidth * at.pixelsPerUnit;
    render::DrawText2D edge = t;
    // Multiplied by the label's alpha so that the outline fades with it.
    edge.color = {outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * at.color.a};
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        // Skipping the centre leaves eight copies; the diagonal ones shift by w on both axes.
        if (dx == 0 && dy == 0) continue;
        edge.rect.x = t.rect.x + dx * w;
        edge.rect.y = t.rect.y + dy * w;
        out.Add(edge);
      }
  }
  out.Add(std::move(t));
}

}  // namespace engine::ui
