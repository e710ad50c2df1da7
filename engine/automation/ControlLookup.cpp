/*
 * Finds controls by name or path ending and says in words why one cannot be pressed.
 * ResolveControl gathers the objects with FindByName, lets the caller's `pick` choose the controls
 * among them and asks WhyNotUsable about each; it returns the single usable one or throws a
 * Failure with the reason. The Why functions return an empty string when nothing stands in the
 * way. WhyTheReleaseMisses is for the time between press and release, as it compares against the
 * object the event system holds as pressed.
 */
#include "engine/automation/ControlLookup.h"

#include <string_view>

#include "engine/automation/Server.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasFrame.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace engine::automation {
namespace {
// Whether the object's path is `name` or ends with "/" + name, compared from the end, name by
// name up the hierarchy, without building the path (a lookup visits every object of the scenes).
bool PathEndsWith(const SceneObject& object, std::string_view name) {
  // For "Menu/Play" on Root/Menu/Play, the first round strips "Play" and the '/', and the second
  // matches "Menu" against the parent. "Play" alone does not match an object called AutoPlay,
  // since an 'o' stands before the match.
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    std::string_view own = o->Name();
    if (name.size() <= own.size()) {
      if (!own.ends_with(name)) return false;
      own.remove_suffix(name.size());
      // Before the match: nothing, the '/' before this name, or a character of it.
      return own.empty() || own.back() == '/';
    }
    if (!name.ends_with(own)) return false;
    name.remove_suffix(own.size());
    // The name was longer than this object's own, so something is left and back() is valid. What
    // is left needs a parent to match and a '/' as the border.
    if (!o->Parent() || name.back() != '/') return false;
    name.remove_suffix(1);
  }
  return false;
}

// Parents come before their children, and the search goes on below a match, so nested objects of
// the same name are found as well.
void Collect(SceneObject& object, const std::string& name, std::vector<SceneObject*>& out) {
  if (PathEndsWith(object, name)) out.push_back(&object);
  for (Transform* child : object.GetTransform().Children()) Collect(child->GetObject(), name, out);
}

std::string Paths(const std::vector<SceneObject*>& objects) {
  std::string out;
  for (SceneObject* o : objects) out += (out.empty() ? "" : ", ") + o->Path();
  return out;
}

// Why the object is not shown, or empty.
std::string WhyHidden(Context& context, const SceneObject& object) {
  // The checks that need no layout come first. The order also decides which reason is reported
  // when several apply.
  if (!object.ActiveInHierarchy()) return "hidden: inactive";
  auto* rect = object.GetComponent<ui::RectTransform>();
  if (!rect || !object.GetComponentInParent<ui::Canvas>()) return "hidden: not on a canvas";
  if (ui::CanvasGroup::Resolve(object).alpha <= 0) return "hidden: its group's opacity is 0";
  // Positions are read only after the layout is brought up to date; otherwise the centre could be
  // that of an earlier state.
  ui::CanvasFrame::Of(context).LayOut(true);
  Vec2 centre = rect->ScreenCenter();
  const Screen& screen = context.GetScreen();
  if (!Rect{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)}.Contains(centre))
    return "hidden: off the screen";
  // Each enabled scroll view above the object must show its centre, so with nested lists one that
  // scrolled it away is enough to hide it.
  for (const SceneObject* o = object.Parent(); o; o = o->Parent())
    if (auto* scroll = o->GetComponent<ui::ScrollView>(); scroll && scroll->Enabled())
      if (ui::RectTransform* view = scroll->Viewport(); view && !view->ScreenBounds().Contains(centre))
        return "hidden: scrolled out of " + o->Path();
  return "";
}

// An object on its way in or out (a popup growing, a screen fading) is not where a finger would
// find it yet: a press now may land on it and the release miss it.
std::string WhyStillOpening(const SceneObject& object) {
  // Starts at the object itself and goes up to the root, because a moving or fading ancestor
  // carries the control along.
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    if (tween::IsSettling(o->GetTransform())) return "still opening or closing: " + o->Path() + " is moving or growing";
    if (auto* group = o->GetComponent<ui::CanvasGroup>(); group && tween::IsSettling(*group))
      return "still opening or closing: " + o->Path() + " is fading";
  }
  return "";
}
}  // namespace

std::vector<SceneObject*> FindByName(Context& context, const std::string& name) {
  std::vector<SceneObject*> out;
  if (name.empty()) return out;
  // The active scene may be missing, for instance when none is loaded; the persistent scene is
  // searched either way, after it.
  for (Scene* scene : {context.ActiveScene(), &context.PersistentScene()}) {
    if (!scene) continue;
    for (SceneObject* root : scene->RootObjects()) Collect(*root, name, out);
  }
  return out;
}

bool IsShown(Context& context, const SceneObject& object) { return WhyHidden(context, object).empty(); }

std::string WhyNotUsable(Context& context, const ui::Selectable& control) {
  const SceneObject& object = control.GetObject();
  // Also guarantees the RectTransform that is used without a check further down: an object without
  // one is reported as hidden.
  if (std::string hidden = WhyHidden(context, object); !hidden.empty()) return hidden;
  if (!control.Enabled()) return "not interactable: the control is disabled";
  // Before its own flags: a popup or a screen that fades in lets no touch through until it has.
  if (std::string opening = WhyStillOpening(object); !opening.empty()) return opening;
  if (!control.IsInteractable()) return "not interactable";
  if (!ui::CanvasGroup::Resolve(object).blocksRaycasts) return "not interactable: its group lets touches through";
  // The active scene's event system is asked even when the control belongs to the persistent
  // scene.
  ui::EventSystem* events = context.ActiveScene() ? ui::EventSystem::Current(*context.ActiveScene()) : nullptr;
  if (!events) return "not interactable: the scene has no event system";
  SceneObject* top = nullptr;
  SceneObject* target = events->PressTargetAt(object.GetComponent<ui::RectTransform>()->ScreenCenter(), &top);
  // The press must land on this very object. When it does not, `top` supplies the name for the
  // message, if the event system filled it in.
  if (target != &object) return top ? "covered by " + top->Path() : "covered: nothing at its centre catches touches";
  // Only buttons are held to this; other kinds of control pass without a listener.
  if (auto* button = dynamic_cast<const ui::Button*>(&control); button && !button->onClick.HasListeners())
    return "not interactable: nothing listens to its clicks";
  return "";
}

std::string WhyTheReleaseMisses(Context& context, const ui::Selectable& control, Vec2 at) {
  ui::EventSystem* events = context.ActiveScene() ? ui::EventSystem::Current(*context.ActiveScene()) : nullptr;
  if (!events) return "not interactable: the scene has no event system";
  const SceneObject& object = control.GetObject();
  // Checked first, because the position tests below mean something only if this control took the
  // press.
  if (SceneObject* pressed = events->PressedObject(); pressed != &object)
    return "missed: the press went to " + (pressed ? pressed->Path() : std::string("nothing"));
  // The layout may have changed since the press, so the bounds are worked out again before the
  // pointer is compared with them.
  ui::CanvasFrame::Of(context).LayOut(true);
  if (!object.GetComponent<ui::RectTransform>()->ScreenBounds().Contains(at))
    return "still opening or closing: it moved from under the pointer between the press and the release";
  SceneObject* top = nullptr;
  // Tests the pointer's own position, not the control's centre, so something that has appeared
  // over that spot since the press is noticed.
  if (events->PressTargetAt(at, &top) != &object) return "covered by " + (top ? top->Path() : std::string("nothing"));
  if (!control.IsInteractable()) return "not interactable: it stopped reacting before the release";
  return "";
}

// `pick` returns the object's control of the wanted kind or null; `kind` serves only the wording
// of the messages. A control comes back only when exactly one is usable: of two "Play" buttons
// with one on an inactive screen, the other is returned.
ui::Selectable& ResolveControl(Context& context, const std::string& name, const std::string& kind,
                               const std::function<ui::Selectable*(SceneObject&)>& pick) {
  auto named = FindByName(context, name);
  if (named.empty()) throw Failure("not found: no object named \"" + name + "\"");
  std::vector<ui::Selectable*> controls;
  for (SceneObject* o : named)
    if (ui::Selectable* c = pick(*o)) controls.push_back(c);
  // Objects of that name exist but none has such a control, so their paths are listed to show what
  // was found instead.
  if (controls.empty()) throw Failure("not found: \"" + name + "\" is no " + kind + " (" + Paths(named) + ")");
  std::vector<ui::Selectable*> usable, shown;
  std::vector<std::string> reasons;
  for (ui::Selectable* c : controls) {
    std::string why = WhyNotUsable(context, *c);
    if (why.empty()) usable.push_back(c);
    if (IsShown(context, c->GetObject())) shown.push_back(c);
    reasons.push_back(c->GetObject().Path() + ": " + why);
  }
  if (usable.size() == 1) return *usable.front();
  // Several usable matches are an error, not a choice of the first; a longer path ending can tell
  // them apart.
  if (usable.size() > 1) {
    std::vector<SceneObject*> objects;
    for (ui::Selectable* c : usable) objects.push_back(&c->GetObject());
    throw Failure("several: " + std::to_string(usable.size()) + " usable controls are named \"" + name + "\" (" +
                  Paths(objects) + ")");
  }
  // Nothing usable: the one shown control (or the only one) tells why.
  if (controls.size() == 1) throw Failure(WhyNotUsable(context, *controls.front()));
  // With two hidden controls and one shown but disabled, the message is about the disabled one.
  if (shown.size() == 1) throw Failure(WhyNotUsable(context, *shown.front()));
  if (shown.empty()) throw Failure("hidden: every " + kind + " named \"" + name + "\" is hidden");
  std::string all;
  // Two or more are shown and none is usable, so every reason here has a text; the hidden ones are
  // listed too.
  for (const std::string& r : reasons) all += (all.empty() ? "" : "; ") + r;
  throw Failure("not usable: " + all);
}

}  // namespace engine::automation
