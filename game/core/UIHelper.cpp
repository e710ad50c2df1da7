#include "game/core/UIHelper.h"

#include <cmath>

#include "engine/core/Context.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace {
engine::Context& Ctx() { return *engine::Context::Current(); }
}  // namespace

float UIHelper::dpi() {
  float d = Ctx().GetScreen().dpi;
  return d > 1 ? d : referenceDPI;
}

void UIHelper::UpdateUIScale(bool /*forceUpdate*/) {
  engine::Context& ctx = Ctx();
  if (!canvasScaler && ctx.ActiveScene()) canvasScaler = ctx.ActiveScene()->FindObjectOfType<engine::ui::CanvasScaler>();
  const engine::Screen& screen = ctx.GetScreen();
  float scale = screen.dpi > 1 ? screen.dpi / referenceDPI : referenceUIScale;
  float cap = std::fmin(float(screen.width), 1080.0f) / minScreenPixels;
  scale = std::fmin(scale, cap);
  if (scale != lastScaleFactor) {
    lastScaleFactor = scale;
    if (canvasScaler) canvasScaler->scaleFactor = scale;
  }
  engine::render::Camera* camera = engine::render::Camera::Main(ctx);
  if (!camera) return;
  float width = float(screen.width);
  float r = std::fmod(referenceWidth, width);
  coverWidth = (r == 0 || screen.width <= 2560) ? 1000.0f : float((screen.width - 2560) / 2 + 1000);
  if (r == 0) return;
  if (referenceWidth < width) {
    float w = camera->Aspect() * referenceHeight;
    if (w != lastWidth) {
      if (canvasScaler) canvasScaler->referenceResolution = {w, referenceHeight};
      lastWidth = w;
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
  for (const auto& touch : input.Touches())
    if (!events->RaycastAll(touch.position).empty()) return true;
  return false;
}

void UIHelper::ResetScaleState() {
  lastScaleFactor = 0;
  lastWidth = 0;
  canvasScaler.Reset();
  coverWidth = 1000.0f;
}
