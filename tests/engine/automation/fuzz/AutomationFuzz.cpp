// libFuzzer target for automation requests: any line gets one answer that is valid JSON with an
// "ok" truth value (and an "error" text when false), over a small scene with a field, a button
// and a slider. Frames are counted: a request that asks for more than a budget is refused, so a
// long step is not taken for a hang.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/automation/Server.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"

namespace {
using namespace engine;

constexpr int kFrameBudget = 600;

struct Session {
  Context context;
  Scene& scene = context.CreateEmptyScene("Fuzz");
  int frames = 0;
  automation::Server server{context, [this] {
                              if (++frames > kFrameBudget) throw automation::Failure("over the frame budget");
                              context.Frame(1.0f / 60);
                            }};

  Session() {
    context.GetLog().SetQuiet(true);
    SceneObject* root = ui::CreateUIObject(scene, "Canvas");
    root->AddComponent<ui::Canvas>();
    scene.CreateObject("EventSystem")->AddComponent<ui::EventSystem>();
    SceneObject* fieldObject = Place(*root, "Field", {100, 400});
    fieldObject->AddComponent<ui::Image>();
    auto* field = fieldObject->AddComponent<ui::InputField>();
    field->textComponent = Place(*fieldObject, "Text", {100, 400})->AddComponent<ui::Text>();
    field->characterValidation = ui::InputField::CharacterValidation::Integer;
    SceneObject* button = Place(*root, "Button", {400, 400});
    button->AddComponent<ui::Image>();
    button->AddComponent<ui::Button>();
    Place(*root, "Slider", {100, 100})->AddComponent<ui::Slider>();
  }

  SceneObject* Place(SceneObject& parent, const std::string& name, Vec2 at) {
    SceneObject* o = ui::CreateUIObject(scene, name, &parent);
    auto* rect = o->GetComponent<ui::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
    rect->sizeDelta = {200, 50};
    rect->SetAnchoredPosition(at);
    return o;
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Session* session = new Session();  // one long session, as a driver would hold it
  if (session->context.QuitRequested()) {
    delete session;
    session = new Session();
  }
  session->frames = 0;
  const std::string answer = session->server.Handle(std::string(reinterpret_cast<const char*>(data), size));
  const auto json = automation::Json::parse(answer, nullptr, false);
  if (json.is_discarded() || !json.is_object() || !json.contains("ok") || !json["ok"].is_boolean()) __builtin_trap();
  if (!json["ok"].get<bool>() && !(json.contains("error") && json["error"].is_string())) __builtin_trap();
  return 0;
}
