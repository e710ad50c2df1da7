#include "game/scenes/OptionsLayout.h"

#include "game/core/GameState.h"
#include "game/menus/OptionsController.h"
#include "game/menus/OptionsView.h"
#include "game/scenes/CanvasLayout.h"
#include "game/scenes/MenuKit.h"
#include "game/scenes/UiKit.h"

namespace {
constexpr engine::Vec2 kCardSize{1240, 460};  // UI units
constexpr engine::Vec2 kButton{260, 110};
constexpr float kPitch = 290;
}  // namespace

OptionsController* BuildOptions(engine::Scene& scene) {
  engine::SceneObject* panel = scene.FindObject(PanelSlotName(GameState::Option));
  // The heading's sign is the ribbon the view looks for.
  MenuKit::Heading(*panel, "txtHeading", "OPTIONS", 700)->GetObject().Parent()->SetName(OptionsView::RECT_RIBBON);
  engine::SceneObject& card = UiKit::Panel(*panel, "optionsCard", kCardSize)->GetObject();
  UiKit::Place(card, {0.5f, 0.5f}, {0, -60});
  struct Entry {
    const std::string& name;
    const char* label;
  };
  const Entry entries[] = {{OptionsView::BUTTON_BGM, "MUSIC"},      {OptionsView::BUTTON_SFX, "SOUNDS"},
                           {OptionsView::BUTTON_RATE, "RATE"},      {OptionsView::BUTTON_CREDITS, "CREDITS"},
                           {OptionsView::BUTTON_FACEBOOK, "SHARE"}, {OptionsView::BUTTON_TWITTER, "POST"},
                           {OptionsView::BUTTON_WATCH, "WATCH"},    {OptionsView::BUTTON_BACK, "BACK"}};
  for (int i = 0; i < 8; ++i) {
    const bool back = entries[i].name == OptionsView::BUTTON_BACK;
    engine::ui::Button* button =
        UiKit::SpriteButton(card, entries[i].name, "txt" + entries[i].name, entries[i].label, kButton,
                            back ? UiKit::ButtonStyle::Primary : UiKit::ButtonStyle::Wood);
    UiKit::Place(button->GetObject(), {0.5f, 0.5f}, {(i % 4 - 1.5f) * kPitch, 80 - (i / 4) * 160.0f});
  }
  panel->AddComponent<OptionsView>();
  auto* controller = panel->AddComponent<OptionsController>();
  controller->controllerType = GameState::Option;
  return controller;
}
