#pragma once
// A small interface scene for tests: an 800 x 600 screen, one canvas (1 UI unit = 1 pixel unless
// a test adds a scaler), an event system, and helpers to place controls and press the pointer.
#include "engine/core/Context.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIObject.h"

namespace engine::ui::testing {

struct UiScene {
  Context ctx;
  Scene& scene;
  SceneObject* root;
  Canvas* canvas;
  EventSystem* events;
  input::Input& input;

  UiScene() : scene(ctx.CreateEmptyScene("UiTest")), input(input::Input::Of(ctx)) {
    ctx.GetScreen().width = 800;
    ctx.GetScreen().height = 600;
    root = CreateUIObject(scene, "Canvas");
    canvas = root->AddComponent<Canvas>();
    events = scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
  }

  // An object whose rectangle covers `screen` (in pixels while the canvas is unscaled).
  SceneObject* Place(const std::string& name, Rect screen, SceneObject* parent = nullptr) {
    canvas->UpdateLayout(ctx.GetScreen());
    SceneObject* o = CreateUIObject(scene, name, parent ? parent : root);
    auto* rect = o->GetComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->pivot = {0, 0};
    rect->sizeDelta = {screen.width, screen.height};
    Vec2 parentOrigin{0, 0};
    if (parent && parent != root) {
      Rect p = parent->GetComponent<RectTransform>()->ScreenBounds();
      parentOrigin = {p.x, p.y};
    }
    rect->SetAnchoredPosition(Vec2(screen.x, screen.y) - parentOrigin);
    return o;
  }

  // A panel with a group and a background image that catches touches.
  CanvasGroup* Panel(const std::string& name, Rect screen, SceneObject* parent = nullptr) {
    SceneObject* o = Place(name, screen, parent);
    o->AddComponent<Image>();
    return o->AddComponent<CanvasGroup>();
  }

  Button* AddButton(const std::string& name, Rect screen, SceneObject* parent = nullptr) {
    SceneObject* o = Place(name, screen, parent);
    o->AddComponent<Image>();
    return o->AddComponent<Button>();
  }

  void Frame() { ctx.Frame(1.0f / 60); }
  void Press(Vec2 at) {
    input.QueuePointerMove(at);
    input.QueueMouseButton(0, true, at);
    Frame();
  }
  void MoveTo(Vec2 at) {
    input.QueuePointerMove(at);
    Frame();
  }
  void Release(Vec2 at) {
    input.QueueMouseButton(0, false, at);
    Frame();
  }
  void Click(Vec2 at) {
    Press(at);
    Release(at);
  }
};

}  // namespace engine::ui::testing
