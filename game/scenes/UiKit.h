#pragma once
// The game's look: panels, buttons, labels, icon buttons, sliders and input fields built from the
// interface images of assets/Resources, nine-sliced by their borders, with text sizes that read
// on a phone held in landscape (the layout is 1080 UI units tall). Every builder makes a child of
// `parent` named `name`, centred on its parent's centre; Place moves it.
#include <string>

#include "engine/core/Context.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class UiKit {
 public:
  enum class PanelStyle { Card, Felt };
  enum class ButtonStyle { Wood, Primary, Gold, Disabled };

  // Text sizes, UI units.
  static constexpr float kTitleSize = 68;
  static constexpr float kBodySize = 46;
  static constexpr float kButtonSize = 50;
  static constexpr float kSmallSize = 36;
  // A label that does not fit its box shrinks, down to this share of its size.
  static constexpr float kSmallestShare = 0.5f;

  // Colours of the look.
  static constexpr engine::Color kInk{0.25f, 0.15f, 0.08f, 1};     // dark brown text on the card
  static constexpr engine::Color kCream{1.0f, 0.96f, 0.86f, 1};    // light text on wood and felt
  static constexpr engine::Color kGold{0.98f, 0.80f, 0.30f, 1};    // headings on felt
  static constexpr engine::Color kMuted{0.42f, 0.40f, 0.38f, 1};   // disabled labels, hints
  static constexpr engine::Color kShade{0.05f, 0.03f, 0.02f, 0.6f};  // behind a modal box

  // The image at `path` (Sprites/UI/...) with its nine-slice borders; null when it is not found or
  // the context loads no images.
  static engine::render::SpritePtr Sprite(engine::Context& context, const std::string& path);

  static engine::ui::Image* Panel(engine::SceneObject& parent, const std::string& name, engine::Vec2 size,
                                  PanelStyle style = PanelStyle::Card);
  // A full-size image of one colour (a shade, a backdrop) that catches touches.
  static engine::ui::Image* Fill(engine::SceneObject& parent, const std::string& name, engine::Color color);
  static engine::ui::Text* Label(engine::SceneObject& parent, const std::string& name, const std::string& text,
                                 float fontSize, engine::Color color = kInk,
                                 engine::render::TextAnchor alignment = engine::render::TextAnchor::MiddleCenter);
  // Every label is drawn at `fontSize` UI units, or smaller where its text would not fit its box.
  static void SetFontSize(engine::ui::Text& label, float fontSize);
  // A button with its label filling it inside a padding; the label is named `labelName`.
  static engine::ui::Button* SpriteButton(engine::SceneObject& parent, const std::string& name,
                                          const std::string& labelName, const std::string& label, engine::Vec2 size,
                                          ButtonStyle style = ButtonStyle::Wood);
  // A round button with a white symbol (Icons/Close, Icons/Pause ...); `diameter` in UI units.
  static engine::ui::Button* IconButton(engine::SceneObject& parent, const std::string& name,
                                        const std::string& iconPath, float diameter, bool primary = false);
  // A horizontal slider with its fill and handle, from 0 to 1.
  static engine::ui::Slider* Slider(engine::SceneObject& parent, const std::string& name, engine::Vec2 size);
  // An on/off switch, `size` UI units: its "on" look is its graphic, over the "off" look.
  static engine::ui::Toggle* Toggle(engine::SceneObject& parent, const std::string& name, engine::Vec2 size);
  // A one-line field whose hint clears when it is pressed.
  static engine::ui::InputField* InputField(engine::SceneObject& parent, const std::string& name,
                                            const std::string& hint, engine::Vec2 size);

  // Anchors the object at a point of its parent (0..1), with its pivot there, offset by
  // `position` UI units.
  static engine::ui::RectTransform& Place(engine::SceneObject& object, engine::Vec2 anchor, engine::Vec2 position);
  // Makes the object cover its parent, inset by `inset` UI units on every side.
  static engine::ui::RectTransform& Stretch(engine::SceneObject& object, float inset = 0);
};
