/*
 * Derives the interface's scale and reference width from the screen, and casts the mouse and
 * touches against the canvases. The accessors and UpdateUIScale share one state object that
 * belongs to the current scene. All of it needs a current engine context, which Ctx dereferences
 * untested.
 */
#include "game/core/UIHelper.h"

#include <cmath>

#include "engine/core/Context.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameManager.h"
#include "game/play/CameracController.h"

namespace {
engine::Context& Ctx() { return *engine::Context::Current(); }

struct UIScaleState : engine::SceneSystem {
  using SceneSystem::SceneSystem;
  // Starts at 0, which no real scale equals, so the first update applies its result.
  float lastScaleFactor = 0;
  float lastScreenHeight = 0;
  engine::Ref<engine::ui::CanvasScaler> canvasScaler;
  float referenceWidth = 1920.0f;
  float referenceHeight = 1080.0f;
  float lastWidth = 0;
  float coverWidth = 1000.0f;
};

UIScaleState& State() { return Ctx().CurrentScene().System<UIScaleState>(); }
}  // namespace

float& UIHelper::lastScaleFactor() { return State().lastScaleFactor; }
float& UIHelper::lastScreenHeight() { return State().lastScreenHeight; }
engine::Ref<engine::ui::CanvasScaler>& UIHelper::canvasScaler() { return State().canvasScaler; }
float& UIHelper::referenceWidth() { return State().referenceWidth; }
float& UIHelper::referenceHeight() { return State().referenceHeight; }
float& UIHelper::lastWidth() { return State().lastWidth; }
float& UIHelper::coverWidth() { return State().coverWidth; }

float UIHelper::dpi() {
  float d = Ctx().GetScreen().dpi;
  return d > 1 ? d : referenceDPI;
}

void UIHelper::UpdateUIScale(bool /*forceUpdate*/) {
  engine::Context& ctx = Ctx();
  UIScaleState& s = State();
  if (!s.canvasScaler && ctx.ActiveScene()) s.canvasScaler = ctx.ActiveScene()->FindObjectOfType<engine::ui::CanvasScaler>();
  const engine::Screen& screen = ctx.GetScreen();
  float scale = screen.dpi > 1 ? screen.dpi / referenceDPI : referenceUIScale;
  // Keeps at least 670 scaled units across the screen: a 1080-pixel width caps the scale at about
  // 1.61, even where 480 dpi alone would give 5. Widths above 1080 raise the cap no further.
  float cap = std::fmin(float(screen.width), 1080.0f) / minScreenPixels;
  scale = std::fmin(scale, cap);
  if (scale != s.lastScaleFactor) {
    s.lastScaleFactor = scale;
    if (s.canvasScaler) s.canvasScaler->scaleFactor = scale;
  }
  engine::render::Camera* camera = engine::render::Camera::Main(ctx);
  if (!camera) return;
  float width = float(screen.width);
  // Zero when the width divides the reference evenly, as 1920, 960 and 640 do; those keep the
  // default cover and reference resolution.
  float r = std::fmod(s.referenceWidth, width);
  // Beyond 2560 pixels each half takes half of the excess: a width of 3840 gives 1280 / 2 + 1000 =
  // 1640.
  s.coverWidth = (r == 0 || screen.width <= 2560) ? 1000.0f : float((screen.width - 2560) / 2 + 1000);
  if (r == 0) return;
  if (s.referenceWidth < width) {
    // Widens the reference to the camera's shape at unchanged height: an aspect of 2 gives 2160 by
    // 1080.
    float w = camera->Aspect() * s.referenceHeight;
    if (w != s.lastWidth) {
      if (s.canvasScaler) s.canvasScaler->referenceResolution = {w, s.referenceHeight};
      s.lastWidth = w;
    }
  }
}

bool UIHelper::IsPointerOverUI() {
  engine::Context& ctx = Ctx();
  engine::Scene* scene = ctx.ActiveScene();
  engine::ui::EventSystem* events = scene ? engine::ui::EventSystem::Current(*scene) : nullptr;
  if (!events) return false;
  engine::input::Input& input = engine::input::Input::Of(ctx);
  if (!events->RaycastAll(input.MousePosition()).empty()) return true;
  // Touches are cast through the main canvas's raycaster only.
  const CameracController* rig = GameManager::HasInstance() ? GameManager::instance()->cameracController : nullptr;
  // Without a rig or main canvas, touches count as off the interface.
  const engine::ui::Canvas* canvas = rig ? rig->mainCanvas : nullptr;
  if (!canvas) return false;
  for (const auto& touch : input.Touches())
    if (!events->Raycast(*canvas, touch.position).empty()) return true;
  return false;
}
