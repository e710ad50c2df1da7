/*
 * Turns the laid-out graphics into draw commands, back to front. Each gets its final colour,
 * matrix, rectangle and clip before Emit writes it to the list.
 */
#include "engine/ui/DrawListBuilder.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasFrame.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TintSources.h"

namespace engine::ui {
namespace {
Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

void BuildDrawList(Context& context, render::DrawList2D& out) {
  // Passing true picks up changes made earlier in this frame.
  const auto& graphics = CanvasFrame::Of(context).Graphics(true);
  TintSources& tints = TintSources::Of(context);
  tints.Refresh();
  for (const CanvasGraphic& entry : graphics) {
    const Graphic& g = *entry.graphic;
    GraphicPlacement at;
    at.color = g.color;
    if (const Selectable* tint = tints.For(g)) at.color = Multiply(at.color, tint->StateColor());
    // Applied after the tint, so a graphic faded out by its group is skipped below.
    at.color.a *= entry.groupAlpha;
    if (at.color.a <= 0) continue;
    const Transform& t = g.GetTransform();
    at.toScreen = t.LocalToWorldMatrix();
    at.rect = g.GetRectTransform()->LocalRect();
    // A mirrored object has a negative scale; the pixel density must stay positive.
    at.pixelsPerUnit = std::abs(t.LossyScale().y);
    at.clipped = entry.clipped;
    at.clip = entry.clip;
    if (at.clipped && (at.clip.width <= 0 || at.clip.height <= 0)) continue;
    g.Emit(at, out);
  }
}

}  // namespace engine::ui
