/*
 * Inspects the interface as it stands and returns each layout fault as a line of text; an empty
 * list means none was found. Faults takes the canvas graphics once, in drawing order, and both
 * checks work on that list. ShownControls picks the controls a player can see, and CheckControls
 * reports those that leave the screen or overlap. CheckTexts measures each visible label against
 * its box, and runs only when there are fonts to measure with.
 */
#include "LayoutFit.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/SceneObject.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasFrame.h"
#include "engine/ui/CanvasGraphics.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {
using engine::Rect;

constexpr float kSlack = 1;  // pixels: rounding of the layout

// Holds plain pointers into the scene, so it is good only while the scene stays unchanged.
// `bounds` is what is left after clipping, and `look` is the graphic by which the control is found
// in the drawing order.
struct Control {
  const engine::SceneObject* object;
  const engine::SceneObject* layer;  // the root canvas's child it lies under
  Rect bounds;
  const engine::ui::Graphic* look;
  bool underModalPanel = false;
};

// Climbs until the parent carries a Canvas or there is no parent: for Canvas/Menu/Panel/btnOk the
// answer is Menu. CheckControls compares two controls only if their answers match.
const engine::SceneObject* LayerOf(const engine::SceneObject& object) {
  const engine::SceneObject* at = &object;
  while (at->Parent() && !at->Parent()->GetComponent<engine::ui::Canvas>()) at = at->Parent();
  return at;
}

std::string PathOf(const engine::SceneObject& object) {
  std::string path = object.Name();
  for (const engine::SceneObject* at = object.Parent(); at && !at->GetComponent<engine::ui::Canvas>(); at = at->Parent())
    path = at->Name() + "/" + path;
  return path;
}

std::string Describe(const Rect& r) {
  std::ostringstream out;
  out << "(" << r.x << ", " << r.y << " " << r.width << " x " << r.height << ")";
  return out.str();
}

// Rectangles that do not meet give a size of 0, not a negative one. Spans 0 to 100 and 90 to 150
// share a width of 10; 0 to 100 and 120 to 150 share 0.
Rect Intersection(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The climb starts at the parent, so an object is not its own ancestor; PartOfAControl therefore
// tests for the object itself as well.
bool IsAncestor(const engine::SceneObject& a, const engine::SceneObject& b) {
  for (const engine::SceneObject* at = b.Parent(); at; at = at->Parent())
    if (at == &a) return true;
  return false;
}

bool PartOfAControl(const engine::SceneObject& object, const std::vector<Control>& controls) {
  return std::any_of(controls.begin(), controls.end(),
                     [&](const Control& c) { return c.object == &object || IsAncestor(*c.object, object); });
}

// A control under a panel that catches touches (the message box's shade, a guide) is out of reach
// while that is shown: it does not count as overlapping. One under another control does.
bool UnderAModalPanel(const Control& c, const std::vector<Control>& controls,
                      const std::vector<engine::ui::CanvasGraphic>& graphics) {
  // One point, the control's centre, decides whether it is covered.
  const engine::Vec2 centre = c.object->GetComponent<engine::ui::RectTransform>()->ScreenCenter();
  auto self = std::find_if(graphics.begin(), graphics.end(), [&](const auto& g) { return g.graphic == c.look; });
  if (self == graphics.end()) return false;
  // Graphics after the control's own are drawn over it. Those that belong to a control, its own
  // label among them, do not count as a panel, so a button lying on another button is still
  // reported as an overlap.
  return std::any_of(self + 1, graphics.end(), [&](const engine::ui::CanvasGraphic& above) {
    return above.groupAlpha > 0 && engine::ui::CatchesTouchAt(above, centre) &&
           !PartOfAControl(above.graphic->GetObject(), controls);
  });
}

// The part of the control a player sees: a scroll view shows only what lies in its viewport.
bool VisibleBounds(const engine::ui::CanvasGraphic& entry, Rect& bounds) {
  bounds = entry.graphic->GetRectTransform()->ScreenBounds();
  if (entry.clipped) bounds = Intersection(bounds, entry.clip);
  // A control scrolled out until a pixel or less is left in either direction counts as not shown.
  return bounds.width > kSlack && bounds.height > kSlack;
}

std::vector<Control> ShownControls(engine::Context& context, const std::vector<engine::ui::CanvasGraphic>& graphics) {
  std::vector<Control> controls;
  for (engine::Scene* scene : {context.ActiveScene(), &context.PersistentScene()}) {
    if (!scene) continue;
    for (engine::ui::Selectable* s : scene->FindObjectsOfType<engine::ui::Selectable>()) {
      const engine::ui::Graphic* look = s->TargetGraphic();
      auto entry = std::find_if(graphics.begin(), graphics.end(), [&](const auto& g) { return g.graphic == look; });
      Rect bounds;
      // The order of these tests matters: a control without a graphic is not in the list, so it is
      // dropped before `look` is dereferenced.
      if (!s->Enabled() || entry == graphics.end() || entry->groupAlpha <= 0 || look->color.a <= 0 ||
          !VisibleBounds(*entry, bounds))
        continue;
      controls.push_back({&s->GetObject(), LayerOf(s->GetObject()), bounds, look});
    }
  }
  // This needs a second pass, since telling a panel from a part of a control takes the complete
  // list.
  for (Control& c : controls) c.underModalPanel = UnderAModalPanel(c, controls, graphics);
  return controls;
}

void CheckControls(engine::Context& context, const std::vector<Control>& controls, const std::string& where,
                   std::vector<std::string>& faults) {
  const engine::Screen& screen = context.GetScreen();
  // The screen grown by a pixel on each side: at 1920 x 1080 it reaches from -1 to 1921 across, so
  // a control may stick out by one pixel.
  const Rect visible{-kSlack, -kSlack, float(screen.width) + 2 * kSlack, float(screen.height) + 2 * kSlack};
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const Control& a = controls[i];
    Rect inside = Intersection(a.bounds, visible);
    if (inside.width < a.bounds.width || inside.height < a.bounds.height)
      faults.push_back(where + ": " + PathOf(*a.object) + " " + Describe(a.bounds) + " lies off the screen");
    // Skipped only after the screen check, so a covered control must still lie on the screen.
    if (a.underModalPanel) continue;
    // Starting at i + 1 takes each pair once, so an overlap is reported a single time.
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      const Control& b = controls[j];
      // A control nested in another is meant to share its area, and controls of different layers
      // are not compared.
      if (a.layer != b.layer || b.underModalPanel || IsAncestor(*a.object, *b.object) ||
          IsAncestor(*b.object, *a.object))
        continue;
      Rect both = Intersection(a.bounds, b.bounds);
      // Both sides must exceed the slack: neighbours that share an edge, or a strip one pixel
      // wide, pass.
      if (both.width > kSlack && both.height > kSlack)
        faults.push_back(where + ": " + PathOf(*a.object) + " " + Describe(a.bounds) + " overlaps " + PathOf(*b.object) +
                         " " + Describe(b.bounds));
    }
  }
}

// The text run the label hands the renderer, placed as the drawing pass places it.
engine::render::DrawText2D RunOf(const engine::ui::Text& label) {
  engine::ui::GraphicPlacement at;
  const engine::Transform& t = label.GetTransform();
  at.toScreen = t.LocalToWorldMatrix();
  at.rect = label.GetRectTransform()->LocalRect();
  at.pixelsPerUnit = std::abs(t.LossyScale().y);
  at.color = engine::Color::White();
  engine::render::DrawList2D list;
  label.Emit(at, list);
  // Emit must have added at least one item, as back() needs one.
  return list.items.back().text;  // after its outline
}

void CheckTexts(const std::vector<engine::ui::CanvasGraphic>& graphics, engine::render::FontLibrary& fonts,
                const std::string& where, std::vector<std::string>& faults) {
  for (const engine::ui::CanvasGraphic& entry : graphics) {
    const auto* label = dynamic_cast<const engine::ui::Text*>(entry.graphic);
    if (!label || label->text.empty() || entry.groupAlpha <= 0 || label->color.a <= 0) continue;
    engine::render::DrawText2D run = RunOf(*label);
    if (run.rect.width <= kSlack || run.rect.height <= kSlack) continue;  // scaled to nothing
    // The text is measured at the size the fitting picks, so a label that shrinks into its box
    // passes. The box's width limits the lines only if the run wraps; otherwise 0 is handed over.
    int size = engine::render::FittedPixelSize(run, fonts);
    engine::Vec2 drawn = engine::render::MeasureText(run.text, float(size), run.bold, run.wrap ? run.rect.width : 0, fonts);
    // In a box 300 wide, a text of 301 passes and one of 302 is a fault.
    if (drawn.x > run.rect.width + kSlack || drawn.y > run.rect.height + kSlack)
      faults.push_back(where + ": the text \"" + run.text + "\" of " + PathOf(label->GetObject()) + " at " +
                       std::to_string(size) + " px is " + std::to_string(int(drawn.x)) + " x " +
                       std::to_string(int(drawn.y)) + ", its box " + Describe(run.rect));
  }
}
}  // namespace

std::vector<std::string> LayoutFit::Faults(engine::Context& context, const std::string& where) {
  std::vector<std::string> faults;
  const std::vector<engine::ui::CanvasGraphic> graphics = engine::ui::CanvasFrame::Of(context).Graphics(true);
  CheckControls(context, ShownControls(context, graphics), where, faults);
  if (fonts_) CheckTexts(graphics, *fonts_, where, faults);
  return faults;
}
