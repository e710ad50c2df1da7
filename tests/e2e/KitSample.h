/*
 * Builds a panel with a title, two buttons, a slider and a text field into a scene, and hands the
 * controls back through a Kit. The Kit's counters go up as the two buttons are clicked, so a
 * caller can both inspect the controls and see that clicks arrive.
 */
#pragma once
// One of each control of the UI kit on a canvas of its own ("KitCanvas", over the main scene's).
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UIObject.h"
#include "game/scenes/UiKit.h"

// The pointers are null until BuildKit sets them and refer to objects of the scene, which the Kit
// does not own.
struct Kit {
  engine::ui::Image* panel = nullptr;
  engine::ui::Button* button = nullptr;
  engine::ui::Button* icon = nullptr;
  engine::ui::Slider* slider = nullptr;
  engine::ui::InputField* field = nullptr;
  int clicks = 0, iconClicks = 0;
};

// The click listeners hold `kit` by reference, so it must stay alive and at the same address for
// as long as the buttons can be clicked.
inline void BuildKit(engine::Scene& scene, Kit& kit) {
  engine::SceneObject* canvas = engine::ui::CreateUIObject(scene, "KitCanvas");
  canvas->AddComponent<engine::ui::Canvas>()->sortingOrder = 1;
  auto* scaler = canvas->AddComponent<engine::ui::CanvasScaler>();
  scaler->uiScaleMode = engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1920, 1080};
  scaler->matchWidthOrHeight = 1;
  kit.panel = UiKit::Panel(*canvas, "kitPanel", {1200, 900}, UiKit::PanelStyle::Felt);
  engine::SceneObject& panel = kit.panel->GetObject();
  UiKit::Place(UiKit::Label(panel, "txtKit", "COINS", UiKit::kTitleSize, UiKit::kGold)->GetObject(), {0.5f, 1}, {0, -60})
      .sizeDelta = {800, 100};
  kit.button = UiKit::SpriteButton(panel, "btnKit", "txtKitButton", "PLAY", {320, 112}, UiKit::ButtonStyle::Gold);
  UiKit::Place(kit.button->GetObject(), {0.5f, 0.5f}, {-200, 150});
  kit.button->onClick.AddListener(kit.button, [&kit] { ++kit.clicks; });
  kit.icon = UiKit::IconButton(panel, "btnIcon", "Icons/Pause", 120, true);
  // Both buttons use the same anchor and stand 400 units apart, more than the 220 that half of 320
  // and half of 120 add up to, so they do not touch.
  UiKit::Place(kit.icon->GetObject(), {0.5f, 0.5f}, {200, 150});
  kit.icon->onClick.AddListener(kit.icon, [&kit] { ++kit.iconClicks; });
  kit.slider = UiKit::Slider(panel, "kitSlider", {700, 48});
  UiKit::Place(kit.slider->GetObject(), {0.5f, 0.5f}, {0, -40});
  kit.field = UiKit::InputField(panel, "kitInput", "ENTER NAME", {700, 100});
  UiKit::Place(kit.field->GetObject(), {0.5f, 0.5f}, {0, -220});
}
