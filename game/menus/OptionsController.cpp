#include "game/menus/OptionsController.h"

#include <utility>

#include "game/core/UIManager.h"
#include "game/menus/OptionsView.h"

void OptionsController::Awake() {
  uiManager = UIManager::instance();
  optionView = GetComponent<OptionsView>();
  optionView->Init();
}

void OptionsController::OnEnter() {
  BasicController::OnEnter();
  Listen(true);
  Initialize();
}

void OptionsController::Initialize() { optionView->Show(); }

void OptionsController::OnExit() {
  Listen(false);
  optionView->Hide([this] { ShowNextMenu(); });
}

void OptionsController::Listen(bool subscribe) {
  using Handler = void (OptionsController::*)();
  const std::pair<engine::ui::Button*, Handler> handlers[] = {
      {optionView->btnFacebook, &OptionsController::OnClickFacebook},
      {optionView->btnTwitter, &OptionsController::OnClickTwitter},
      {optionView->btnRate, &OptionsController::OnClickRate},
      {optionView->btnCredits, &OptionsController::OnClickCredits},
      {optionView->btnSFX, &OptionsController::OnClickSFX},
      {optionView->btnBGM, &OptionsController::OnClickBGM},
      {optionView->btnWatch, &OptionsController::OnClickWatch},
      {optionView->btnBack, &OptionsController::OnClickBack},
  };
  for (const auto& [button, handler] : handlers) {
    if (subscribe) button->onClick.AddListener(this, handler);
    else button->onClick.RemoveListener(this, handler);
  }
}

void OptionsController::OnClickBack() { OnClickDefault(GameState::MainMenu, 0.2f); }
