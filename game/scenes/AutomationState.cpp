#include "game/scenes/AutomationState.h"

#include "engine/ui/CanvasGroup.h"
#include "game/core/GameManager.h"
#include "game/core/PopupController.h"
#include "game/core/UIManager.h"

namespace {
using engine::automation::Json;

// Found, never made: a state request must not create a temporary manager.
template <class T>
T* Find(engine::Context& context) {
  engine::Scene* scene = context.ActiveScene();
  return scene ? scene->FindObjectOfType<T>(true) : nullptr;
}

Json Screen(engine::Context& context) {
  UIManager* uiManager = Find<UIManager>(context);
  if (!uiManager) return nullptr;
  for (const auto& [state, panel] : uiManager->uiDictionary) {
    auto* group = panel ? panel->GetComponent<engine::ui::CanvasGroup>() : nullptr;
    if (group && group->interactable) return std::string(GameStateName(state));
  }
  return nullptr;
}

std::string TextOf(const engine::ui::Text* label) { return label ? label->text : std::string(); }

bool Shown(const engine::ui::Button* button) { return button && button->GetObject().ActiveSelf(); }

Json Popup(const PopupController& popup) {
  const engine::ui::CanvasGroup* layer = popup.canvasGroup;
  return {{"shown", layer && layer->alpha > 0 && layer->blocksRaycasts},
          {"title", TextOf(popup.txtTitle)},
          {"description", TextOf(popup.txtDescription)},
          {"ok", TextOf(popup.txtOk)},
          {"cancel", TextOf(popup.txtCancel)},
          {"showOk", Shown(popup.okButton)},
          {"showCancel", Shown(popup.cancelButton)},
          {"showClose", Shown(popup.closeButton)}};
}
}  // namespace

void AddGameState(engine::automation::Server& server) {
  engine::Context* context = &server.GetContext();
  server.AddState([context](Json& state) {
    if (GameManager* gameManager = Find<GameManager>(*context))
      state["gameState"] = std::string(GameStateName(gameManager->currentState()));
    if (Find<UIManager>(*context)) state["screen"] = Screen(*context);
    if (PopupController* popup = Find<PopupController>(*context)) state["popup"] = Popup(*popup);
  });
}
