/*
 * Builds the interface from the outside in: the canvas, then one hidden panel per game state, then
 * the screens on those panels. The steps share the UIManager's uiData, so they must run in that
 * order: the slots need the manager on the canvas, and the screens are matched against the slots
 * already registered.
 */
#include "game/scenes/CanvasLayout.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIObject.h"
#include "game/core/ScreenTable.h"
#include "game/core/UIHelper.h"
#include "game/core/UIManager.h"
#include "game/scenes/UiKit.h"

std::string PanelSlotName(GameState state) { return std::string(GameStateName(state)) + "Panel"; }

engine::SceneObject* BuildScreenCanvas(engine::Scene& scene) {
  engine::SceneObject* canvas = engine::ui::CreateUIObject(scene, "Canvas");
  canvas->AddComponent<engine::ui::Canvas>();
  auto* scaler = canvas->AddComponent<engine::ui::CanvasScaler>();
  scaler->uiScaleMode = engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {kReferenceWidth, kReferenceHeight};
  // 1 matches height alone: a 1440 x 1080 screen keeps scale 1 and is 1440 units wide.
  scaler->matchWidthOrHeight = 1;
  scene.CreateObject("EventSystem")->AddComponent<engine::ui::EventSystem>();
  return canvas;
}

engine::SceneObject* BuildCanvas(engine::Scene& scene) {
  engine::SceneObject* canvas = BuildScreenCanvas(scene);
  // The game manager takes the scaler from the UIManager's object.
  canvas->AddComponent<UIManager>();
  canvas->AddComponent<UIHelper>();
  return canvas;
}

void BuildPanelSlots(engine::SceneObject& canvas) {
  auto* uiManager = canvas.GetComponent<UIManager>();
  // The cast relies on the states' values running from 0 to kGameStateCount - 1 without gaps.
  for (int i = 0; i < kGameStateCount; ++i) {
    auto state = static_cast<GameState>(i);
    engine::SceneObject* panel = engine::ui::CreateUIObject(canvas.GetScene(), PanelSlotName(state), &canvas);
    UiKit::Stretch(*panel);
    auto* group = panel->AddComponent<engine::ui::CanvasGroup>();
    group->alpha = 0;
    group->interactable = false;
    group->blocksRaycasts = false;
    // The controller stays empty here; BuildScreens fills it in.
    uiManager->uiData.push_back({state, panel, {}});
  }
}

void BuildScreens(engine::SceneObject& canvas) {
  auto* uiManager = canvas.GetComponent<UIManager>();
  // A row whose state has no slot builds nothing, and a slot without a row keeps its empty
  // controller.
  for (const ScreenRow& row : ScreenTable())
    for (UIData& slot : uiManager->uiData)
      if (slot.type == row.state) {
        row.build(*slot.panel);
        slot.controller = row.controller;
      }
}
