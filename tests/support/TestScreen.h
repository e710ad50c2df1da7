#pragma once
// A screen of the screen pattern for tests: its view finds one button "btnNext" under its panel,
// and its controller leads to `next` through OnClickDefault. Put on a panel slot of the main
// scene with AddTestScreen. It counts its entries and exits.
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIObject.h"
#include "game/core/BasicController.h"
#include "game/core/BasicView.h"
#include "game/core/UIHelper.h"
#include "game/core/UIManager.h"
#include "game/scenes/CanvasLayout.h"
#include "game/scenes/UiKit.h"

class TestScreenView : public BasicView {
 public:
  void Init() { btnNext = UIHelper::FindObject<engine::ui::Button>(GetObject(), "btnNext"); }
  engine::ui::CanvasGroup* Group() const { return canvasGroup; }
  void ListControls(ControlList& controls) const override { controls.Add("btnNext", btnNext); }

  engine::ui::Button* btnNext = nullptr;
};

class TestScreenController : public BasicController {
 public:
  void OnEnter() override {
    BasicController::OnEnter();
    Listen(view->btnNext->onClick, &TestScreenController::OnClickNext);
    ++entries;
    Initialize();
  }
  void Initialize() override { view->Show(); }
  void OnExit() override {
    BasicController::OnExit();
    ++exits;
    view->Hide([this] { ShowNextMenu(); });
  }
  void OnClickNext() {
    ++clicks;
    OnClickDefault(next, 0.2f);
  }
  GameState NextShown() const { return UIType; }

  GameState next = GameState::MainMenu;
  TestScreenView* view = nullptr;
  int entries = 0, exits = 0, clicks = 0;

 protected:
  void Awake() override {
    uiManager = UIManager::instance();
    view = GetComponent<TestScreenView>();
    view->Init();
  }
};

// The slot of `state` for a test screen. When the game has built its own screen there, a fresh
// slot of the same name takes its place among the canvas's children and in the registry; the
// game's is renamed and switched off, so its screen never wakes.
inline engine::SceneObject* TestSlot(engine::Scene& scene, GameState state) {
  engine::SceneObject* slot = scene.FindObject(PanelSlotName(state));
  if (!slot->GetComponent<BasicController>()) return slot;
  engine::SceneObject* canvas = slot->Parent();
  const auto& siblings = canvas->GetTransform().Children();
  std::vector<engine::Transform*> later(siblings.begin() + std::ptrdiff_t(slot->GetTransform().SiblingIndex()) + 1,
                                        siblings.end());
  slot->SetName(slot->Name() + " (game)");
  slot->SetActive(false);
  engine::SceneObject* fresh = engine::ui::CreateUIObject(scene, PanelSlotName(state), canvas);
  for (engine::Transform* t : later) t->SetAsLastSibling();
  UiKit::Stretch(*fresh);
  auto* group = fresh->AddComponent<engine::ui::CanvasGroup>();
  group->alpha = 0;
  group->interactable = false;
  group->blocksRaycasts = false;
  for (UIData& entry : canvas->GetComponent<UIManager>()->uiData)
    if (entry.type == state) entry.panel = fresh;
  return fresh;
}

// Fills the slot of `state` with a test screen whose button leads to `next`.
inline TestScreenController* AddTestScreen(engine::Scene& scene, GameState state, GameState next) {
  engine::SceneObject* panel = TestSlot(scene, state);
  UiKit::Place(UiKit::SpriteButton(*panel, "btnNext", "txtNext", "NEXT", {360, 112})->GetObject(), {0.5f, 0.5f},
               {0, 0});
  panel->AddComponent<TestScreenView>();
  auto* controller = panel->AddComponent<TestScreenController>();
  controller->controllerType = state;
  for (UIData& entry : panel->Parent()->GetComponent<UIManager>()->uiData)
    if (entry.type == state) entry.controller = UIData::ControllerOfClass<TestScreenController>();
  controller->next = next;
  return controller;
}
