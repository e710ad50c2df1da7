/*
 * Fills the options panel and wires it up. The view is added first so that its fields can take the
 * ribbon and the buttons as they are made; the controller is added last, when those fields are
 * set, and handed back to the caller.
 */
#include "game/scenes/OptionsLayout.h"

#include "game/menus/OptionsController.h"
#include "game/menus/OptionsView.h"
#include "game/scenes/MenuKit.h"
#include "game/scenes/UiKit.h"

namespace {
constexpr engine::Vec2 kCardSize{1240, 460};  // UI units
constexpr engine::Vec2 kButton{260, 110};
constexpr float kPitch = 290;
}  // namespace

OptionsController* BuildOptions(engine::SceneObject& panel) {
  auto* view = panel.AddComponent<OptionsView>();
  // The heading's sign is the ribbon.
  engine::SceneObject* ribbon = MenuKit::Heading(panel, "txtHeading", "OPTIONS", 700)->GetObject().Parent();
  ribbon->SetName(OptionsView::RECT_RIBBON);
  view->rectRibbon = ribbon->GetComponent<engine::ui::RectTransform>();
  engine::SceneObject& card = UiKit::Panel(panel, "optionsCard", kCardSize)->GetObject();
  UiKit::Place(card, {0.5f, 0.5f}, {0, -60});
  struct Entry {
    const std::string& name;
    const char* label;
    engine::ui::Button*& field;
  };
  // An entry holds a reference to a field of the view, so storing the button through it in the
  // loop fills the view itself.
  const Entry entries[] = {
      {OptionsView::BUTTON_BGM, "MUSIC", view->btnBGM},         {OptionsView::BUTTON_SFX, "SOUNDS", view->btnSFX},
      {OptionsView::BUTTON_RATE, "RATE", view->btnRate},        {OptionsView::BUTTON_CREDITS, "CREDITS", view->btnCredits},
      {OptionsView::BUTTON_FACEBOOK, "SHARE", view->btnFacebook}, {OptionsView::BUTTON_TWITTER, "POST", view->btnTwitter},
      {OptionsView::BUTTON_WATCH, "WATCH", view->btnWatch},     {OptionsView::BUTTON_BACK, "BACK", view->btnBack}};
  for (int i = 0; i < 8; ++i) {
    const bool back = entries[i].name == OptionsView::BUTTON_BACK;
    engine::ui::Button* button =
        UiKit::SpriteButton(card, entries[i].name, "txt" + entries[i].name, entries[i].label, kButton,
                            back ? UiKit::ButtonStyle::Primary : UiKit::ButtonStyle::Wood);
    // Four to a row around the card's centre: i = 5 is column 1 of row 1, so x = (1 - 1.5) * 290 =
    // -145 and y = 80 - 160 = -80.
    UiKit::Place(button->GetObject(), {0.5f, 0.5f}, {(i % 4 - 1.5f) * kPitch, 80 - (i / 4) * 160.0f});
    entries[i].field = button;
  }
  return panel.AddComponent<OptionsController>();
}
