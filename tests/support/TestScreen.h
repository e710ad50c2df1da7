#pragma once
// A screen of the screen pattern for tests: its view finds one button "btnNext" under its panel,
// and its controller leads to `next` through OnClickDefault. Put on a panel slot of the main
// scene with AddTestScreen. It counts its entries and exits.
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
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

  engine::ui::Button* btnNext = nullptr;
};

class TestScreenController : public BasicController {
 public:
  void OnEnter() override {
    BasicController::OnEnter();
    view->btnNext->onClick.AddListener(this, &TestScreenController::OnClickNext);
    ++entries;
    Initialize();
  }
  void Initialize() override { view->Show(); }
  void OnExit() override {
    view->btnNext->onClick.RemoveListener(this, &TestScreenController::OnClickNext);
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

// Fills the slot of `state` with a test screen whose button leads to `next`.
inline TestScreenController* AddTestScreen(engine::Scene& scene, GameState state, GameState next) {
  engine::SceneObject* panel = scene.FindObject(PanelSlotName(state));
  UiKit::Place(UiKit::SpriteButton(*panel, "btnNext", "txtNext", "NEXT", {360, 112})->GetObject(), {0.5f, 0.5f},
               {0, 0});
  panel->AddComponent<TestScreenView>();
  auto* controller = panel->AddComponent<TestScreenController>();
  controller->controllerType = state;
  controller->next = next;
  return controller;
}
