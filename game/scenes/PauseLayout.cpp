/*
 * Builds the pause card on the given panel. The view comes first, its button fields are filled as
 * AddButton returns the buttons, and the controller is added last, once those fields are set, and
 * returned.
 */
#include "game/scenes/PauseLayout.h"

#include "game/core/GameState.h"
#include "game/play/PauseController.h"
#include "game/play/PauseView.h"
#include "game/scenes/CanvasLayout.h"
#include "game/scenes/UiKit.h"

namespace {
constexpr engine::Vec2 kCardSize{800, 760};  // UI units
constexpr engine::Vec2 kButton{500, 124};

engine::ui::Button* AddButton(engine::SceneObject& card, const std::string& name, const char* label, float y,
                              UiKit::ButtonStyle style) {
  engine::ui::Button* button = UiKit::SpriteButton(card, name, "txt" + name, label, kButton, style);
  // The offset is from the card's centre with y up, so a larger `y` puts the button higher.
  UiKit::Place(button->GetObject(), {0.5f, 0.5f}, {0, y});
  return button;
}
}  // namespace

PauseController* BuildPause(engine::SceneObject& panel) {
  UiKit::Fill(panel, "Shade", UiKit::kShade);
  auto* view = panel.AddComponent<PauseView>();
  engine::SceneObject& card = UiKit::Panel(panel, "pauseCard", kCardSize)->GetObject();
  UiKit::Place(card, {0.5f, 0.5f}, {0, 0});
  engine::ui::Text* title = UiKit::Label(card, "txtHeading", "PAUSED", UiKit::kTitleSize + 8, UiKit::kInk);
  title->bold = true;
  UiKit::Place(title->GetObject(), {0.5f, 1}, {0, -70}).sizeDelta = {kCardSize.x - 160, 110};
  // The buttons step down by 150 (110, -40, -190); at 124 high that leaves 26 units between
  // neighbours, so a taller kButton needs wider steps.
  view->btnResume = AddButton(card, PauseView::BUTTON_RESUME, "RESUME", 110, UiKit::ButtonStyle::Primary);
  view->btnLevelMenu = AddButton(card, PauseView::BUTTON_LEVEL, "BOARDS", -40, UiKit::ButtonStyle::Wood);
  view->btnMainMenu = AddButton(card, PauseView::BUTTON_MAINMENU, "MAIN MENU", -190, UiKit::ButtonStyle::Wood);
  engine::ui::Text* hint =
      UiKit::Label(card, "txtHint", "LEAVING RETURNS YOUR STAKES", UiKit::kSmallSize - 4, UiKit::kMuted);
  UiKit::Place(hint->GetObject(), {0.5f, 0}, {0, 70}).sizeDelta = {kCardSize.x - 120, 50};
  return panel.AddComponent<PauseController>();
}
