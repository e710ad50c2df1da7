#include "game/core/BackKeyController.h"

#include "engine/input/Input.h"
#include "game/core/GameManager.h"
#include "game/core/PopupController.h"
#include "game/core/UIHelper.h"
#include "game/core/UIManager.h"

namespace {
bool Usable(const engine::ui::Button* button) {
  return button && button->GetObject().ActiveInHierarchy() && button->IsInteractable();
}

void Press(engine::ui::Button& button) { button.onClick.Invoke(); }
}  // namespace

const std::vector<std::string>& BackKeyController::BackButtonNames() {
  static const std::vector<std::string> names = {
      "btnClose", "btnCloseButton", "btnCancel",                  // a popup or panel over the screen
      "btnBack",  "Back",           "Resume",    "Pause",         // the screen's back, resume or pause
      "btnMainMenu", "MainMenu"};                                 // screens whose way out is home
  return names;
}

void BackKeyController::Update() {
  if (engine::input::Input::Of(GetContext()).GetKeyDown(engine::input::Key::Escape)) OnBack();
}

void BackKeyController::OnBack() {
  if (ClosePopup()) return;
  GameManager* gameManager = GameManager::instance();
  UIManager* uiManager = UIManager::HasInstance() ? UIManager::instance() : nullptr;
  if (!gameManager || !uiManager) return;
  const GameState state = gameManager->currentState();
  auto panel = uiManager->uiDictionary.find(state);
  if (panel == uiManager->uiDictionary.end() || !panel->second) return;
  if (state == GameState::MainMenu) {
    // Only while the menu itself answers: not while it fades in or out.
    if (Usable(UIHelper::FindObject<engine::ui::Button>(*panel->second, "Play"))) AskToQuit();
    return;
  }
  for (const std::string& name : BackButtonNames()) {
    for (auto* button : panel->second->GetComponentsInChildren<engine::ui::Button>(true)) {
      if (button->GetObject().Name() != name || !Usable(button)) continue;
      Press(*button);
      return;
    }
  }
}

// Escape is the box's close button, else its CANCEL, else its OK.
bool BackKeyController::ClosePopup() {
  GameManager* gameManager = GameManager::instance();
  PopupController* popup = gameManager ? gameManager->popupController : nullptr;
  if (!popup || !popup->canvasGroup || !(popup->canvasGroup->alpha > 0) || !popup->canvasGroup->blocksRaycasts)
    return false;
  for (engine::ui::Button* button : {popup->closeButton, popup->cancelButton, popup->okButton}) {
    if (!Usable(button)) continue;
    Press(*button);
    return true;
  }
  return true;  // the box is up but still appearing: the key goes to nothing else
}

void BackKeyController::AskToQuit() {
  engine::Context* context = &GetContext();
  PopupController::ShowPopup("QUIT GAME?", "DO YOU WANT TO LEAVE THE GAME?", "YES", "NO", true, true, false,
                             [context] { context->Quit(); }, {});
}
