/*
 * Builds the settings screen under a panel: a SettingsView receives the widgets, and the
 * SettingsController is added last, once those pointers are set. The card is laid out from two
 * references, the switch rows from its centre and the two buttons from its bottom edge, so
 * changing the card's height shifts one group against the other.
 */
#include "game/scenes/SettingsLayout.h"

#include "game/menus/SettingsController.h"
#include "game/menus/SettingsView.h"
#include "game/scenes/MenuKit.h"
#include "game/scenes/UiKit.h"

namespace {
constexpr engine::Vec2 kCardSize{1000, 770};  // UI units
constexpr engine::Vec2 kToggleSize{200, 100};
constexpr engine::Vec2 kCardButton{520, 124};
constexpr float kRowInset = 90;  // from the card's sides

// One switch with its picture and its name, `y` UI units above the card's centre.
engine::ui::Toggle* SwitchRow(engine::SceneObject& card, const char* name, const char* icon, const char* caption,
                              float y) {
  // The toggle takes the plain name, and the picture and the label take it with a suffix, which
  // keeps the three objects distinct within the card.
  engine::ui::Image* picture = MenuKit::Picture(card, std::string(name) + "Icon", icon, {96, 96});
  picture->color = UiKit::kInk;
  UiKit::Place(picture->GetObject(), {0, 0.5f}, {kRowInset, y});
  engine::ui::Text* label = UiKit::Label(card, std::string(name) + "Label", caption, UiKit::kBodySize, UiKit::kInk,
                                         engine::render::TextAnchor::MiddleLeft);
  label->bold = true;
  UiKit::Place(label->GetObject(), {0, 0.5f}, {kRowInset + 130, y}).sizeDelta = {480, 80};
  engine::ui::Toggle* toggle = UiKit::Toggle(card, name, kToggleSize);
  UiKit::Place(toggle->GetObject(), {1, 0.5f}, {-kRowInset, y});
  return toggle;
}
}  // namespace

SettingsController* BuildSettings(engine::SceneObject& panel) {
  auto* view = panel.AddComponent<SettingsView>();
  MenuKit::Heading(panel, "txtHeading", "SETTINGS", 700);
  view->btnMainMenu = UiKit::IconButton(panel, "btnMainMenu", "Icons/Back", 120);
  UiKit::Place(view->btnMainMenu->GetObject(), {0, 1}, {46, -44});

  engine::SceneObject& card = UiKit::Panel(panel, "settingsCard", kCardSize)->GetObject();
  UiKit::Place(card, {0.5f, 0.5f}, {0, -80});
  // The rows are 245 - 95 = 150 apart, which leaves 50 between toggles 100 high.
  view->toggleBgm = SwitchRow(card, "toggleBgm", "Icons/Music", "MUSIC", 245);
  view->toggleSfx = SwitchRow(card, "toggleSfx", "Icons/Sound", "SOUND EFFECTS", 95);
  view->btnStatistics =
      UiKit::SpriteButton(card, "btnStatistics", "txtStatistics", "STATISTICS", kCardButton, UiKit::ButtonStyle::Wood);
  // Stacked on the button below: that one's offset of 70, its height of 124 and a gap of 24 give y
  // = 218.
  UiKit::Place(view->btnStatistics->GetObject(), {0.5f, 0}, {0, 70 + kCardButton.y + 24});
  view->btnTutorial =
      UiKit::SpriteButton(card, "btnTutorial", "txtTutorial", "HOW TO PLAY", kCardButton, UiKit::ButtonStyle::Primary);
  UiKit::Place(view->btnTutorial->GetObject(), {0.5f, 0}, {0, 70});

  return panel.AddComponent<SettingsController>();
}
