#include "engine/ui/DrawListBuilder.h"

#include <cmath>
#include <unordered_map>

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasFrame.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {
namespace {
std::unordered_map<const Graphic*, const Selectable*> TintSources(Context& context) {
  std::unordered_map<const Graphic*, const Selectable*> out;
  for (Scene* scene : {context.ActiveScene(), &context.PersistentScene()}) {
    if (!scene) continue;
    for (Selectable* s : scene->FindObjectsOfType<Selectable>())
      if (const Graphic* g = s->TargetGraphic(); g && s->Enabled()) out[g] = s;
  }
  return out;
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

void BuildDrawList(Context& context, render::DrawList2D& out) {
  const auto& graphics = CanvasFrame::Of(context).Graphics(true);
  auto tints = TintSources(context);
  for (const CanvasGraphic& entry : graphics) {
    const Graphic& g = *entry.graphic;
    GraphicPlacement at;
    at.color = g.color;
    if (auto it = tints.find(&g); it != tints.end()) at.color = Multiply(at.color, it->second->StateColor());
    at.color.a *= entry.groupAlpha;
    if (at.color.a <= 0) continue;
    const Transform& t = g.GetTransform();
    at.toScreen = t.LocalToWorldMatrix();
    at.rect = g.GetRectTransform()->LocalRect();
    at.pixelsPerUnit = std::abs(t.LossyScale().y);
    at.clipped = entry.clipped;
    at.clip = entry.clip;
    if (at.clipped && (at.clip.width <= 0 || at.clip.height <= 0)) continue;
    g.Emit(at, out);
  }
}

}  // namespace engine::ui
