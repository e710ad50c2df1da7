/*
 * Turns JSON requests into input events and frames, and answers with what came of them. A handler
 * checks its fields, finds its target, queues input and runs frames through the server; a refusal
 * is thrown as Failure, which Server::HandleRequest makes the error answer. Queued input takes
 * effect in the frame run after it, so queueing comes before RunFrame. A frame can destroy the
 * control being driven, so handlers hold a Ref across frames and test it before touching the
 * control again.
 */
#include <nlohmann/json.hpp>

#include "engine/automation/EngineCommands.h"

#include <cmath>

#include "engine/automation/ControlLookup.h"
#include "engine/automation/Server.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine::automation {
namespace {
// A drag of 200 pixels moves the pointer 20 pixels in each frame.
constexpr int kDragFrames = 10;
constexpr float kDragOvershootPixels = 4;  // past the track's end, so the end value is met exactly
constexpr float kValueTolerance = 1e-3f;   // of a slider's range: how near a drag must end to its value
// The last factor is a double, so the product, about 3.16e10, does not overflow an int.
constexpr double kMostClockSeconds = 1000 * 366 * 86400.0;

// At this size a float still holds whole pixels exactly.
constexpr double kMaxPixels = 1e6;
// Small enough that Step can convert the count to a long, even one of 32 bits.
constexpr double kMaxFrames = 1e7;
constexpr double kMaxStepSeconds = 1e6;

// The presence test must come first: nlohmann's const operator[] does not allow for a missing key.
// The result refers into the request and lives no longer than it. A field that is present but null
// passes here and fails the caller's type test.
const Json& Field(const Json& request, const char* key) {
  if (!request.contains(key)) throw Failure(std::string("the request needs \"") + key + "\"");
  return request[key];
}

// A number within [lo, hi]; anything else is refused before it is converted.
double Number(const Json& request, const char* key, double lo, double hi) {
  const Json& v = Field(request, key);
  if (!v.is_number()) throw Failure(std::string("\"") + key + "\" must be a number");
  const double d = v.get<double>();
  // Written as a negated "inside" test so that NaN, which fails both comparisons, is refused as
  // well.
  if (!(d >= lo && d <= hi))
    throw Failure(std::string("\"") + key + "\" is out of range (" + std::to_string(lo) + " to " + std::to_string(hi) + ")");
  return d;
}

std::string String(const Json& request, const char* key) {
  const Json& v = Field(request, key);
  if (!v.is_string()) throw Failure(std::string("\"") + key + "\" must be a string");
  return v.get<std::string>();
}

Vec2 Point(const Json& request) {
  return {static_cast<float>(Number(request, "x", -kMaxPixels, kMaxPixels)),
          static_cast<float>(Number(request, "y", -kMaxPixels, kMaxPixels))};
}

Json PointJson(Vec2 p) { return Json::array({p.x, p.y}); }

std::string Name(const Json& request) { return String(request, "name"); }

// Null without an active scene, and callers also allow for a scene that yields no event system.
ui::EventSystem* Events(Context& context) {
  return context.ActiveScene() ? ui::EventSystem::Current(*context.ActiveScene()) : nullptr;
}

// The move is queued ahead of the button, so the pointer has arrived before it goes down. One
// frame runs, leaving the button held until Release.
void Press(Server& server, Vec2 at) {
  auto& input = input::Input::Of(server.GetContext());
  input.QueuePointerMove(at);
  input.QueueMouseButton(0, true, at);
  server.RunFrame();
}

// Queues no move of its own, and runs the frame that handles the button going up.
void Release(Server& server, Vec2 at) {
  input::Input::Of(server.GetContext()).QueueMouseButton(0, false, at);
  server.RunFrame();
}

void Tap(Server& server, Vec2 at) {
  Press(server, at);
  Release(server, at);
}

Vec2 CentreOf(const ui::Selectable& control) {
  return control.GetObject().GetComponent<ui::RectTransform>()->ScreenCenter();
}

// Presses at `at` for the control and releases there; a failure says why, unless the release
// clicked it.
void ClickControl(Server& server, ui::Selectable& control, Vec2 at) {
  Context& context = server.GetContext();
  Ref<ui::Selectable> alive(&control);
  Press(server, at);
  // Asked between the two frames, while the button is still down: once the release has run, the
  // cause of a miss can no longer be observed. The Ref is tested first because the press frame may
  // have destroyed the control.
  std::string missed = alive ? WhyTheReleaseMisses(context, control, at) : "missed: the press took it away";
  // Sent even when a miss is already known, so that the button is not left down for the next
  // request.
  Release(server, at);
  ui::EventSystem* events = Events(context);
  // A control its own click takes down (an advertisement's close button) was clicked when the
  // release was bound to click it.
  const bool clicked = alive ? events && events->LastClicked() == &control.GetObject() : missed.empty();
  if (clicked) return;
  // An empty reason here means the release looked bound to click, yet the event system's last
  // click is another object or there is no event system.
  throw Failure(missed.empty() ? "missed: the release did not click it" : missed);
}

// "frames" wins when both fields are given. Once quitting is requested RunFrame does nothing, so
// the answer can show fewer frames than asked.
Json Step(Server& server, const Json& request) {
  if (request.contains("frames")) {
    const double frames = Number(request, "frames", 0, kMaxFrames);
    // A count such as 2.5 is refused rather than cut to 2.
    if (frames != std::floor(frames)) throw Failure("\"frames\" must be a whole number");
    for (long i = 0; i < static_cast<long>(frames); ++i) server.RunFrame();
  } else {
    server.Step(Number(request, "seconds", 0, kMaxStepSeconds));
  }
  const Time& time = server.GetContext().GetTime();
  return {{"time", time.UnscaledNow()}, {"gameTime", time.Now()}, {"frame", time.FrameCount()}};
}

Json Click(Server& server, const Json& request) {
  ui::Selectable& control = ResolveControl(server.GetContext(), Name(request), "control",
                                           [](SceneObject& o) { return o.GetComponent<ui::Selectable>(); });
  // Copied before the click, which may destroy the control and its object.
  std::string path = control.GetObject().Path();
  ClickControl(server, control, CentreOf(control));
  return {{"clicked", path}};
}

// A tap on a control must reach it as a click would; a tap elsewhere goes to whatever lies there.
Json TapAt(Server& server, const Json& request) {
  Vec2 at = Point(request);
  Context& context = server.GetContext();
  const Screen& screen = context.GetScreen();
  if (!Rect{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)}.Contains(at))
    throw Failure("off the screen: the point lies outside the window");
  ui::EventSystem* events = Events(context);
  SceneObject* target = events ? events->PressTargetAt(at) : nullptr;
  // Built before any frame runs, since the tap may destroy the target; with nothing under the
  // point "target" is null.
  Json answer = {{"x", at.x}, {"y", at.y}, {"target", target ? Json(target->Path()) : Json()}};
  auto* control = target ? target->GetComponent<ui::Selectable>() : nullptr;
  // A target without a Selectable that handles clicks has no click to confirm, so it gets a plain
  // press and release.
  if (!control || !dynamic_cast<ui::PointerClickHandler*>(control)) {
    Tap(server, at);
    return answer;
  }
  // WhyNotUsable judges the control's centre, but the tap lands at `at`, where PressTargetAt has
  // already found this control. A covered centre therefore does not matter; other reasons still
  // refuse.
  if (std::string why = WhyNotUsable(context, *control); !why.empty() && !why.starts_with("covered"))
    throw Failure(target->Path() + ": " + why);
  ClickControl(server, *control, at);
  return answer;
}

Json Type(Server& server, const Json& request) {
  std::string text = String(request, "text");
  // The cast holds because the lookup returns only what GetComponent found as an InputField.
  auto& field = static_cast<ui::InputField&>(ResolveControl(
      server.GetContext(), Name(request), "input field", [](SceneObject& o) { return o.GetComponent<ui::InputField>(); }));
  if (field.readOnly) throw Failure("not interactable: " + field.GetObject().Path() + " is read-only");
  Ref<ui::InputField> alive(&field);
  // The click is what gives the field its focus; the text is queued only once that is confirmed.
  ClickControl(server, field, CentreOf(field));
  if (!alive || !field.IsFocused()) throw Failure("not interactable: the field did not take the focus");
  // One backspace per character clears the old text whether or not the focus selected it all.
  std::string typed;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: "é!" is three bytes, C3 A9
  // 21, and gets two backspaces.
  for (char c : field.GetText())
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) typed += '\b';
  input::Input::Of(server.GetContext()).QueueText(typed + text);
  server.RunFrame();
  // Handling the text may destroy the field, and then there is no text to read back.
  if (!alive) return {{"text", nullptr}};
  return {{"text", field.GetText()}};
}

Json Drag(Server& server, const Json& request) {
  const auto value = static_cast<float>(Number(request, "value", -1e9, 1e9));
  auto& slider = static_cast<ui::Slider&>(ResolveControl(
      server.GetContext(), Name(request), "slider", [](SceneObject& o) { return o.GetComponent<ui::Slider>(); }));
  Ref<ui::Slider> alive(&slider);
  ui::EventSystem* events = Events(server.GetContext());
  // The two limits may be given in either order, and std::clamp needs the lower one first.
  float lo = std::min(slider.minValue, slider.maxValue), hi = std::max(slider.minValue, slider.maxValue);
  float target = std::clamp(value, lo, hi);
  ui::RectTransform* handle = slider.handleRect.Get();
  Vec2 from = handle ? handle->ScreenCenter() : slider.ScreenPointForValue(slider.Value());
  // The move is a difference of two value positions, so the handle need not sit exactly on its
  // value's point: with the handle at 103, the value at 100 and the target at 200, the pointer
  // goes from 103 to 203.
  Vec2 move = slider.ScreenPointForValue(target) - slider.ScreenPointForValue(slider.Value());
  // Only a target at an end is overshot: a move of 100 pixels becomes 104. The length test keeps a
  // zero move from being normalized, which would give NaN.
  if ((target == lo || target == hi) && glm::length(move) > 0)
    move += glm::normalize(move) * kDragOvershootPixels;
  Press(server, from);
  // The drag goes on only if the slider itself took the press; otherwise the button is let go
  // before the failure is thrown.
  if (!alive || !events || events->PressedObject() != &slider.GetObject()) {
    SceneObject* pressed = events ? events->PressedObject() : nullptr;
    Release(server, from);
    throw Failure("missed: the press went to " + (pressed ? pressed->Path() : std::string("nothing")));
  }
  auto& input = input::Input::Of(server.GetContext());
  for (int i = 1; i <= kDragFrames && alive; ++i) {
    // The last step has a factor of 1, so the pointer is already at the release point when the
    // button goes up.
    input.QueuePointerMove(from + move * (static_cast<float>(i) / kDragFrames));
    server.RunFrame();
  }
  Release(server, from + move);
  if (!alive) return {{"value", nullptr}};
  // With whole numbers a target of 2.4 may rest at 2, being 0.4 away; otherwise a range of 0 to 10
  // allows 0.01.
  const float tolerance = slider.wholeNumbers ? 0.5f : kValueTolerance * (hi - lo);
  if (std::abs(slider.Value() - target) > tolerance)
    throw Failure("missed: the slider stopped at " + std::to_string(slider.Value()) + " on its way to " +
                  std::to_string(target));
  return {{"value", slider.Value()}};
}

Json TextOf(Server& server, const Json& request) {
  std::string name = Name(request);
  Context& context = server.GetContext();
  std::vector<SceneObject*> labels, shown;
  for (SceneObject* o : FindByName(context, name))
    if (o->GetComponent<ui::Text>() || o->GetComponent<ui::InputField>()) labels.push_back(o);
  if (labels.empty()) throw Failure("not found: no label named \"" + name + "\"");
  for (SceneObject* o : labels)
    if (IsShown(context, *o)) shown.push_back(o);
  // A lone label is read even when hidden. Among several, the single shown one is taken; with none
  // or more than one shown the name is ambiguous.
  SceneObject* label = labels.size() == 1 ? labels.front() : shown.size() == 1 ? shown.front() : nullptr;
  if (!label) throw Failure("several: " + std::to_string(labels.size()) + " labels are named \"" + name + "\"");
  // An object with both components answers with the input field's text.
  if (auto* field = label->GetComponent<ui::InputField>()) return {{"text", field->GetText()}, {"path", label->Path()}};
  return {{"text", label->GetComponent<ui::Text>()->text}, {"path", label->Path()}};
}

// The keys a driver may press, by the names it gives them.
input::Key KeyNamed(const std::string& name) {
  static const std::pair<const char*, input::Key> kKeys[] = {
      {"Escape", input::Key::Escape}, {"Return", input::Key::Return}, {"Space", input::Key::Space},
      {"Backspace", input::Key::Backspace}, {"Tab", input::Key::Tab}};
  for (auto [n, key] : kKeys)
    if (name == n) return key;
  throw Failure("not found: no key named \"" + name + "\" (Escape, Return, Space, Backspace, Tab)");
}

// Down in one frame, up in the next, as a player's press of the key.
Json PressKey(Server& server, const Json& request) {
  const std::string name = String(request, "key");
  // Resolved before anything is queued, so an unknown name runs no frame.
  const input::Key key = KeyNamed(name);
  auto& input = input::Input::Of(server.GetContext());
  input.QueueKey(key, true);
  server.RunFrame();
  input.QueueKey(key, false);
  server.RunFrame();
  return {{"key", name}};
}

// Moves the wall clock only: game time and frames stay where they are.
Json MoveClock(Server& server, const Json& request) {
  // Only an AdjustableClock can be moved, and a negative "advance" moves it back.
  auto* clock = dynamic_cast<AdjustableClock*>(&server.GetContext().GetClock());
  if (!clock) throw Failure("this run's clock cannot be moved");
  clock->Advance(Number(request, "advance", -kMostClockSeconds, kMostClockSeconds));
  return {{"now", clock->Now().ToIso()}};
}

// The fields a state request names, when it names any.
StateFields WantedFields(const Json& request) {
  // Leaving "fields" out asks for everything, while an empty list asks for nothing.
  if (!request.contains("fields")) return {};
  const Json& fields = request["fields"];
  if (!fields.is_array()) throw Failure("\"fields\" must be a list of field names");
  std::vector<std::string> names;
  for (const Json& name : fields) {
    if (!name.is_string()) throw Failure("\"fields\" must be a list of field names");
    names.push_back(name.get<std::string>());
  }
  return StateFields(std::move(names));
}

void EngineState(Context& context, Json& state, const StateFields& wanted) {
  const Time& time = context.GetTime();
  state["time"] = time.UnscaledNow();
  state["gameTime"] = time.Now();
  state["timeScale"] = time.TimeScale();
  state["frame"] = time.FrameCount();
  state["clock"] = context.GetClock().Now().ToIso();
  state["screenSize"] = {context.GetScreen().width, context.GetScreen().height};
  Vec2 pointer = input::Input::Of(context).MousePosition();
  state["pointer"] = PointJson(pointer);
  // The cheap fields above are written regardless, as Server::State erases unwanted ones. The
  // raycast is skipped unless asked for, so fields added below this return would be lost with it.
  if (!wanted.Wants("underPointer")) return;
  Json under = Json::array();
  if (ui::EventSystem* events = Events(context))
    for (SceneObject* o : events->RaycastAll(pointer)) under.push_back(o->Path());
  state["underPointer"] = under;
}
}  // namespace

// The handlers keep a pointer to the server and are stored inside it, so it must stay at its
// address. The Server constructor calls this, and nothing runs until a request arrives.
void AddEngineCommands(Server& server) {
  Server* s = &server;
  server.AddCommand("step", [s](const Json& r) { return Step(*s, r); });
  server.AddCommand("click", [s](const Json& r) { return Click(*s, r); });
  server.AddCommand("tap", [s](const Json& r) { return TapAt(*s, r); });
  server.AddCommand("type", [s](const Json& r) { return Type(*s, r); });
  server.AddCommand("drag", [s](const Json& r) { return Drag(*s, r); });
  server.AddCommand("text", [s](const Json& r) { return TextOf(*s, r); });
  server.AddCommand("state", [s](const Json& r) { return s->State(WantedFields(r)); });
  server.AddCommand("clock", [s](const Json& r) { return MoveClock(*s, r); });
  server.AddCommand("key", [s](const Json& r) { return PressKey(*s, r); });
  // Serve tests QuitRequested before reading its next line, so this answer is still written.
  server.AddCommand("quit", [s](const Json&) {
    s->GetContext().Quit();
    return Json::object();
  });
  server.AddState([s](Json& state, const StateFields& wanted) { EngineState(s->GetContext(), state, wanted); });
}

}  // namespace engine::automation
